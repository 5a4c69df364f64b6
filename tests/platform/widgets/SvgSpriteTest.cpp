// Pictures read from the content's SVG files: found by name in any folder, drawn again
// at the size shown, and broken files named without taking the game down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

const char* const kSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><circle cx=\"5\" cy=\"5\" r=\"5\" "
    "fill=\"#00ff00\"/></svg>";
const char* const kWide =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\"><rect width=\"40\" height=\"10\" "
    "fill=\"#ffffff\"/></svg>";

// A content folder of its own with a few art files, made current while it lives.
class SvgSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Assets::Root();
        root = fs::temp_directory_path() / ("wm-art-" + std::to_string(::getpid()) + "-" +
                                            std::string(::testing::UnitTest::GetInstance()
                                                                          ->current_test_info()
                                                                          ->name()));
        fs::remove_all(root);
        fs::create_directories(root / "DataTable");
        fs::create_directories(root / "Localization");
        Write("Art/Skills/Icon_Test.svg", kSquare);
        Write("Art/UI/Banner.svg", kWide);
        Write("Art/UI/SmallGoldIcon.svg", kSquare);  // takes the built-in coin's place
        Write("Art/UI/IconLock.svg", "<svg this is not finished");
        ASSERT_TRUE(Assets::SetRoot(root.string()));
        Log::SetMuted(true);
    }
    void TearDown() override {
        Log::SetMuted(false);
        Assets::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    std::string previousRoot;
    fs::path root;
};

TEST_F(SvgSpriteTest, NamesFindTheirFilesInAnyFolderAndFilesReplaceBuiltIns) {
    SpriteRegistry sprites;
    LogCapture capture;
    EXPECT_TRUE(sprites.Has("UI/Icon_Test"));
    EXPECT_EQ(sprites.FileOf("Icon_Test"), (root / "Art/Skills/Icon_Test.svg").string());
    const Sprite& icon = sprites.Get("UI/Icon_Test");
    ASSERT_TRUE(icon.vector);
    EXPECT_FALSE(icon.placeholder);
    EXPECT_NEAR(icon.pixels.Pixel(icon.pixels.Width() / 2, icon.pixels.Height() / 2).g, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(sprites.Get("UI/Banner").Aspect(), 4.0f);

    const Sprite& coin = sprites.Get("UI/SmallGoldIcon");
    ASSERT_TRUE(coin.vector);
    EXPECT_NEAR(coin.pixels.Pixel(coin.pixels.Width() / 2, coin.pixels.Height() / 2).g, 1.0f, 0.01f);
    EXPECT_TRUE(sprites.Has("UI/Circle"));  // plain shapes without a file stay
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_F(SvgSpriteTest, ABrokenFileIsNamedAndStandsInWithoutCrashing) {
    SpriteRegistry sprites;
    LogCapture capture;
    const std::string file = (root / "Art/UI/IconLock.svg").string();
    const Sprite& lock = sprites.Get("UI/IconLock");
    EXPECT_FALSE(lock.pixels.Empty());
    EXPECT_FALSE(lock.vector);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file));
    EXPECT_FALSE(sprites.Has("UI/IconLock"));
#ifdef NDEBUG
    // Players get the code-drawn lock; only the log says the file is broken.
    EXPECT_FALSE(lock.placeholder);
#else
    EXPECT_TRUE(lock.placeholder);
#endif
    // Asked again, the same stand-in and no second message.
    EXPECT_EQ(&sprites.Get("UI/IconLock"), &lock);
    EXPECT_EQ(sprites.Get("UI/IconLock", {300, 300}).pixels.Width(), lock.pixels.Width());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

    // A file that goes missing after the start is the same: named, drawn as a stand-in.
    fs::remove(root / "Art/UI/Banner.svg");
    EXPECT_FALSE(sprites.Get("UI/Banner").vector);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (root / "Art/UI/Banner.svg").string()));
}

TEST_F(SvgSpriteTest, PicturesAreDrawnAgainToFitTheSizeShownAndTheWindow) {
    SpriteRegistry sprites;
    NullRenderer renderer(1280, 720);
    sprites.SetScreenSize({1280, 720});
    struct Step {
        const char* what;
        Vec2 screen;
        Vec2 shown;
        int side;  // longest side of the pixels afterwards
    };
    const Step steps[] = {
        {"small", {1280, 720}, {40, 40}, 64},
        {"larger grows", {1280, 720}, {300, 200}, 512},
        {"no larger than the window", {1280, 720}, {1100, 1100}, 1280},
        {"smaller keeps", {1280, 720}, {40, 40}, 1280},
        {"new window starts over", {640, 360}, {20, 20}, 32},
        {"capped", {640, 360}, {9000, 9000}, 2048},
    };
    for (const Step& s : steps) {
        sprites.SetScreenSize(s.screen);
        const Sprite& pic = sprites.Get("UI/Icon_Test", s.shown);
        EXPECT_EQ(pic.pixels.Width(), s.side) << s.what;
        EXPECT_EQ(pic.pixels.Height(), s.side) << s.what;
        EXPECT_NE(pic.texture.For(renderer, pic.pixels), kNoTexture) << s.what;
    }
    EXPECT_EQ(renderer.TextureCount(), 1u);  // each new drawing gave the old texture back
    // Wide pictures fit their longer side; rounded panels fit their shorter one.
    sprites.SetScreenSize({1280, 720});
    EXPECT_EQ(sprites.Get("UI/Banner", {400, 100}).pixels.Width(), 512);
    EXPECT_EQ(sprites.Get("UI/Banner").pixels.Height(), 128);
    Sprite panel;
    panel.shape = SpriteShape::RoundedRect;
    panel.pixels.Resize(4, 4);
    EXPECT_EQ(SpriteRegistry::RasterSide(panel, {1000, 60}), 64);
}

TEST_F(SvgSpriteTest, KeptDrawingsAreUsedOnlyWhileTheyMatchTheArt) {
    const fs::path cacheDir = root / "cache";
    const auto drawBanner = [&] {
        SpriteRegistry sprites;
        sprites.SetCacheDirectory(cacheDir.string());
        sprites.SetScreenSize({1280, 720});
        return sprites.Get("UI/Banner", {400, 100}).pixels;
    };
    const PixelImage first = drawBanner();
    ASSERT_EQ(first.Width(), 512);
    const RasterCache cache(cacheDir.string());
    const std::string file = cache.FileFor("UI/Banner", 512, 128);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(drawBanner().Pixel(256, 64), first.Pixel(256, 64));

    // A damaged file is named, the picture drawn again and the file made good.
    fs::resize_file(file, fs::file_size(file) / 2);
    {
        LogCapture capture;
        const PixelImage again = drawBanner();
        EXPECT_EQ(again.Pixel(256, 64), first.Pixel(256, 64));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, file));
    }
    PixelImage kept;
    EXPECT_TRUE(cache.Load("UI/Banner", SvgImage::Load((root / "Art/UI/Banner.svg").string())->SourceHash(), 512, 128,
                           kept));

    // New art is drawn anew, not read from the drawing of the old.
    Write("Art/UI/Banner.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\"><rect width=\"40\" height=\"10\" "
          "fill=\"#ff0000\"/></svg>");
    const Color now = drawBanner().Pixel(256, 64);
    EXPECT_NEAR(now.r, 1.0f, 0.01f);
    EXPECT_NEAR(now.g, 0.0f, 0.01f);
}

TEST_F(SvgSpriteTest, APicturePreparedOnAThreadIsTheOneGetWouldDraw) {
    SpriteRegistry plain;
    plain.SetScreenSize({1280, 720});
    const Sprite& drawn = plain.Get("UI/Banner", {1280, 320});

    SpriteRegistry early;
    early.PrepareFullWindow("UI/Banner", {1280, 720});
    early.SetScreenSize({1280, 720});
    const Sprite& prepared = early.Get("UI/Banner", {1280, 320});
    EXPECT_EQ(prepared.pixels.Width(), 1280);
    EXPECT_EQ(prepared.pixels.Height(), 320);
    EXPECT_EQ(prepared.pixels.Pixel(640, 160), drawn.pixels.Pixel(640, 160));
    EXPECT_EQ(&early.Get("UI/Banner"), &prepared);  // taken once, then kept

    // A broken file is reported once, as when it is read on the spot.
    {
        LogCapture capture;
        early.PrepareFullWindow("UI/IconLock", {1280, 720});
        EXPECT_FALSE(early.Has("UI/IconLock"));
        early.Get("UI/IconLock", {64, 64});
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    // Prepared and never asked for, or dropped by a reset: the thread is waited for.
    SpriteRegistry unused;
    unused.PrepareFullWindow("UI/Banner", {1280, 720});
    SpriteRegistry reset;
    reset.PrepareFullWindow("UI/Banner", {1280, 720});
    reset.Reset();
    EXPECT_EQ(reset.Get("UI/Banner").pixels.Width(), 64);  // read anew, at its first size
}

}  // namespace
}  // namespace wm

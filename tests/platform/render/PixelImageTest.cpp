/*
 * Checks the in-memory RGBA picture: saving and loading PNG files, flipping, and spreading colour
 * into transparent pixels. Each test works in a temporary folder named after itself, which is
 * emptied before the test and removed after it. Failures have to return false, name the path in
 * the log and leave both the disk and the picture in memory as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/render/PixelImage.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

class PixelImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        dir = fs::temp_directory_path() /
              ("wm_image_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::SetMuted(false);
    }
    fs::path dir;
};

TEST_F(PixelImageTest, PngRoundTripKeepsEveryPixel) {
    PixelImage img(7, 5);
    // Red and green run from 0 to 1 across the picture, and alpha alternates between 1 and 0.4, so
    // swapped axes or colours altered by partial alpha would show up in the byte comparison.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) img.SetPixel(x, y, Color(x / 6.0f, y / 4.0f, 0.5f, (x + y) % 2 ? 1.0f : 0.4f));
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(img.SavePng(path));
    EXPECT_FALSE(fs::exists(path + ".part"));
    PixelImage back;
    ASSERT_TRUE(back.LoadPng(path));
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 5);
    EXPECT_EQ(std::vector<uint8_t>(back.Data(), back.Data() + 7 * 5 * 4),
              std::vector<uint8_t>(img.Data(), img.Data() + 7 * 5 * 4));
}

TEST_F(PixelImageTest, FlipVerticallySwapsRows) {
    PixelImage img(1, 3);
    img.SetPixel(0, 0, Color::Red());
    img.SetPixel(0, 2, Color::White());
    img.FlipVertically();
    EXPECT_EQ(img.Pixel(0, 0), Color::White());
    EXPECT_EQ(img.Pixel(0, 2), Color::Red());
    // Reading outside the picture gives the clear colour.
    EXPECT_EQ(img.Pixel(5, 5), Color::Clear());
}

TEST_F(PixelImageTest, BleedGivesClearPixelsTheNearestColourButKeepsThemClear) {
    PixelImage img(5, 1);
    img.SetPixel(0, 0, Color::Red());
    // Half transparent still counts as visible, so pixel 3 takes its blue from here while pixel 1
    // takes red from the other end.
    img.SetPixel(4, 0, Color(0, 0, 1, 0.5f));
    img.BleedIntoClear();
    EXPECT_EQ(img.Pixel(0, 0), Color::Red());  // visible pixels untouched
    EXPECT_NEAR(img.Pixel(1, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(img.Pixel(3, 0).b, 1.0f, 0.01f);
    // Four bytes per pixel with alpha last: for x = 2 this reads byte 11.
    for (int x = 1; x < 4; ++x) EXPECT_EQ(img.Data()[x * 4 + 3], 0) << x;

    PixelImage empty(3, 3);  // nothing visible: stays as it was
    empty.BleedIntoClear();
    EXPECT_EQ(empty.Pixel(1, 1), Color::Clear());
}

TEST_F(PixelImageTest, UnwritablePathFailsAndLeavesNoFile) {
    LogCapture log;
    PixelImage img(2, 2);
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const std::string path = (dir / "missing" / "shot.png").string();
    EXPECT_FALSE(img.SavePng(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_FALSE(PixelImage().SavePng((dir / "empty.png").string()));
}

TEST_F(PixelImageTest, LoadingSomethingElseFailsWithThePath) {
    const std::string path = (dir / "fake.png").string();
    std::ofstream(path) << "not a picture at all";
    const std::string truncated = (dir / "cut.png").string();
    {
        PixelImage img(16, 16);
        ASSERT_TRUE(img.SavePng(truncated));
        // The first 40 bytes still hold the PNG signature and header chunk (8 + 25 bytes), so the
        // load has to notice that the pixel data is cut off.
        fs::resize_file(truncated, 40);
    }
    for (const std::string& p : {path, truncated, (dir / "absent.png").string()}) {
        LogCapture log;
        PixelImage img(3, 3);
        EXPECT_FALSE(img.LoadPng(p)) << p;
        EXPECT_TRUE(log.Contains(LogLevel::Error, p)) << p;
        EXPECT_EQ(img.Width(), 3) << "a failed load keeps the old picture";
    }
}

}  // namespace
}  // namespace wm

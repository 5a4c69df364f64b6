// Textured sprites through the real OpenGL back end into a hidden window; skipped
// without a display (CI gives one with xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/GlTestWindow.h"

namespace wm {
namespace {

// Fixture with a hidden GL window, a renderer and a small four-colour texture. The tests draw with
// it and compare single pixels of the frame read back.
class SpriteGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        if (!window.Open(test::HiddenWindowConfig())) GTEST_SKIP() << window.LastError();
        renderer = GlRenderer::Create(window);
        ASSERT_NE(renderer, nullptr);
        Lighting light;
        // A black background without vignette keeps the lighting settings from shifting the
        // colours, so pixels can be compared with the drawn values directly.
        light.clearColor = Color::Black();
        light.vignette = 0;
        renderer->SetLighting(light);
        // Four colours in 2x2 blocks: red, green over blue, white.
        PixelImage quads(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // For example (3, 0) becomes green and (0, 3) blue. Four different corners make a
                // flipped, mirrored or turned picture show up in the tests.
                const Color c = y < 2 ? (x < 2 ? Color::Red() : Color(0, 1, 0))
                                      : (x < 2 ? Color(0, 0, 1) : Color::White());
                quads.SetPixel(x, y, c);
            }
        }
        quadrants = renderer->CreateTexture(quads);
        ASSERT_NE(quadrants, kNoTexture);
    }
    void TearDown() override {
        // The renderer goes before the window, whose GL context it needs to release its resources.
        // After a skipped SetUp it is simply null.
        renderer.reset();
        window.Close();
        Log::SetMuted(false);
    }

    // Runs the given draw calls between BeginFrame and EndFrame and returns the finished frame, so
    // each use is one complete frame of its own.
    template <typename DrawCalls>
    PixelImage Draw(DrawCalls calls) {
        renderer->BeginFrame(Camera{});
        calls();
        renderer->EndFrame();
        PixelImage img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        return img;
    }

    // Compares red, green and blue but not alpha. The tolerance of 0.03 is a little under 8 steps
    // of an 8-bit channel, enough for rounding and slight filtering.
    static void ExpectColor(const PixelImage& img, int x, int y, Color want, const char* what) {
        const Color c = img.Pixel(x, y);
        EXPECT_NEAR(c.r, want.r, 0.03f) << what;
        EXPECT_NEAR(c.g, want.g, 0.03f) << what;
        EXPECT_NEAR(c.b, want.b, 0.03f) << what;
    }

    Window window;
    std::unique_ptr<GlRenderer> renderer;
    TextureId quadrants = kNoTexture;
};

TEST_F(SpriteGlTest, ASpriteShowsItsPictureTheRightWayUp) {
    // The sprite covers x from 60 to 260 and y from 20 to 220, so its quarters meet at (160, 120)
    // and the four probes sit in their centres. A picture upside down would show blue at (110,
    // 70).
    const PixelImage img = Draw([&] { renderer->DrawSprite({60, 20, 200, 200}, quadrants); });
    ExpectColor(img, 110, 70, Color::Red(), "top left");
    ExpectColor(img, 210, 70, Color(0, 1, 0), "top right");
    ExpectColor(img, 110, 170, Color(0, 0, 1), "bottom left");
    ExpectColor(img, 210, 170, Color::White(), "bottom right");
    ExpectColor(img, 30, 120, Color::Black(), "outside");
}

TEST_F(SpriteGlTest, UvPicksPartOfThePictureAndTintMultiplies) {
    const PixelImage img = Draw([&] {
        // The uv rectangle starts at half the width and at the top, which is the green quarter;
        // the second sprite takes the white quarter below it.
        renderer->DrawSprite({0, 0, 100, 100}, quadrants, Color::White(), {0.5f, 0, 0.5f, 0.5f});
        renderer->DrawSprite({150, 0, 100, 100}, quadrants, Color(0.5f, 0.5f, 0.5f), {0.5f, 0.5f, 0.5f, 0.5f});
    });
    // Away from the cut's edges, where filtering blends in the neighbouring texels.
    ExpectColor(img, 50, 50, Color(0, 1, 0), "middle of the cut");
    // x = 120 falls in the gap between the first sprite, ending at 100, and the second, starting
    // at 150.
    ExpectColor(img, 120, 50, Color::Black(), "outside");
    // White multiplied by the 0.5 tint gives 0.5 in each channel.
    ExpectColor(img, 200, 50, Color(0.5f, 0.5f, 0.5f), "tinted white");
}

TEST_F(SpriteGlTest, SpritesBlendInCallOrderWithShapes) {
    const PixelImage img = Draw([&] {
        renderer->DrawRect({0, 0, 320, 240}, Color::White());
        // At half opacity red over white keeps red at 1 and gives 0 * 0.5 + 1 * 0.5 = 0.5 for
        // green and blue.
        renderer->DrawSprite({0, 0, 200, 200}, quadrants, Color(1, 1, 1, 0.5f));
        renderer->DrawRect({40, 40, 20, 20}, Color(0, 0, 1));  // after the sprite: on top of it
    });
    ExpectColor(img, 20, 20, Color(1, 0.5f, 0.5f), "half red over white");
    ExpectColor(img, 50, 50, Color(0, 0, 1), "rect drawn later");
    ExpectColor(img, 300, 220, Color::White(), "background");
}

// Halfway between a white and a clear black texel, filtering plain colours gives colour 0.5 at
// alpha 0.5, and so 0.25 + 0.5 = 0.75 over white: a grey ring. Weighting colour by alpha before
// filtering gives 0.5 + 0.5 = 1, which is what the test demands.
TEST_F(SpriteGlTest, ClearPixelsFadeOutWithoutADarkFringe) {
    // White in the middle, clear (black) around it, scaled well up.
    PixelImage dot(8, 8);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) dot.SetPixel(x, y, Color::White());
    const TextureId id = renderer->CreateTexture(dot);
    ASSERT_NE(id, kNoTexture);
    const PixelImage img = Draw([&] {
        renderer->DrawRect({0, 0, 320, 240}, Color::White());
        // 240 pixels for 8 texels makes each texel 30 pixels wide, so the blended edges cover many
        // pixels.
        renderer->DrawSprite({40, 0, 240, 240}, id);
    });
    // Everything drawn is white or a shade of grey, so the red channel alone serves as brightness
    // and the minimum finds the worst pixel.
    float darkest = 1.0f;
    for (int y = 0; y < 240; ++y)
        for (int x = 40; x < 280; ++x) darkest = std::min(darkest, img.Pixel(x, y).r);
    EXPECT_GT(darkest, 0.97f);
}

TEST_F(SpriteGlTest, TrianglesCutAShapeFromTheTexture) {
    // The lower-left half of a 200x200 square, mapped to the whole picture.
    const SpriteVertex half[3] = {{{60, 20}, {0, 0}}, {{260, 220}, {1, 1}}, {{60, 220}, {0, 1}}};
    const PixelImage img = Draw([&] { renderer->DrawSpriteTriangles(quadrants, half); });
    ExpectColor(img, 80, 80, Color::Red(), "inside, top left");
    ExpectColor(img, 110, 170, Color(0, 0, 1), "inside, bottom left");
    ExpectColor(img, 200, 205, Color::White(), "inside, bottom right");
    ExpectColor(img, 230, 50, Color::Black(), "outside the triangle");
}

// Shrunk far below its size a picture shows the mean of its pixels (its smaller mipmap
// levels, made by the driver or, in software GL, by us), odd sides included.
TEST_F(SpriteGlTest, APictureShownTinyShowsTheMeanOfItsPixels) {
    // 64 halves evenly down to 1, while 63 does not, so the odd side exercises levels whose pixels
    // do not pair up.
    for (const int side : {64, 63}) {
        SCOPED_TRACE(side);
        PixelImage checks(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) checks.SetPixel(x, y, (x + y) % 2 ? Color::Red() : Color(0, 0, 1));
        const TextureId t = renderer->CreateTexture(checks);
        ASSERT_NE(t, kNoTexture);
        // Squeezing 64 pixels into 2 is a reduction of 32 times. Sampling the full-size picture
        // would hit mostly one or two squares and give red, blue or an uneven mix instead of half
        // of each.
        const PixelImage img = Draw([&] { renderer->DrawSprite({10, 10, 2, 2}, t); });
        const Color c = img.Pixel(10, 10);
        EXPECT_NEAR(c.r, 0.5f, 0.08f);
        EXPECT_NEAR(c.b, 0.5f, 0.08f);
        EXPECT_LT(c.g, 0.03f);
    }
}

TEST_F(SpriteGlTest, DestroyedTexturesStopDrawing) {
    renderer->DestroyTexture(quadrants);
    EXPECT_FALSE(renderer->HasTexture(quadrants));
    // Drawing with the old id must neither fail nor show another picture: the background stays
    // black.
    const PixelImage img = Draw([&] { renderer->DrawSprite({60, 20, 200, 200}, quadrants); });
    ExpectColor(img, 110, 70, Color::Black(), "nothing drawn");
    EXPECT_EQ(renderer->CreateTexture(PixelImage()), kNoTexture);
}

}  // namespace
}  // namespace wm

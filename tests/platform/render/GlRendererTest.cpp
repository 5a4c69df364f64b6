// Draws through the real OpenGL back end into a hidden window; skipped without a display
// (CI gives one with xvfb-run).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/render/Antialiasing.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Window.h"
#include "support/GlTestWindow.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Each test gets its own hidden window, renderer and red box 2 units wide. The camera stands 6
// back on -z, so the face turned to it lies at z = -1, 5 units away.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // with no renderer made.
        if (!window.Open(test::HiddenWindowConfig())) GTEST_SKIP() << window.LastError();
        renderer = GlRenderer::Create(window);
        ASSERT_NE(renderer, nullptr);
        renderer->SetLighting(test::PlainLighting());
        MeshBuilder b;
        b.Box({2, 2, 2}, Color::Red());
        box = renderer->CreateMesh(b.Data());
        camera.position = {0, 0, -6};
    }
    void TearDown() override {
        // GL objects can only be deleted while their context lives, so the renderer goes before
        // the window.
        renderer.reset();
        window.Close();
        Log::SetMuted(false);
    }

    // Draws a frame with just the box and returns its middle pixel. It reads after EndFrame with
    // no swap in between, which works with anti-aliasing on or off. A failed read is only an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    Color DrawAndReadCentre(const Mat4& world, Color tint = Color::White(), float flash = 0) {
        renderer->BeginFrame(camera);
        renderer->DrawMesh(box, world, tint, flash);
        renderer->EndFrame();
        PixelImage img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        return img.Pixel(img.Width() / 2, img.Height() / 2);
    }

    Window window;
    std::unique_ptr<GlRenderer> renderer;
    MeshId box = kNoMesh;
    Camera camera;
};

TEST_F(GlRendererTest, RedBoxShowsRedAndSavesAReadablePng) {
    const Color c = DrawAndReadCentre(Mat4::Identity());
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_LT(c.b, 0.1f);

    const fs::path path = fs::temp_directory_path() / "wm_gl_red_box.png";
    // Nothing is drawn in between, so this saves the same frame that was just read.
    ASSERT_TRUE(renderer->SavePng(path.string()));
    PixelImage back;
    ASSERT_TRUE(back.LoadPng(path.string()));
    EXPECT_EQ(back.Width(), renderer->Width());
    EXPECT_EQ(back.Height(), renderer->Height());
    const Color p = back.Pixel(back.Width() / 2, back.Height() / 2);
    EXPECT_GT(p.r, 0.8f);
    EXPECT_LT(p.g, 0.1f);
    // Corners are background.
    EXPECT_LT(back.Pixel(2, 2).r, 0.1f);
    fs::remove(path);
}

TEST_F(GlRendererTest, OnlyTheOutsideOfAMeshIsDrawn) {
    // The light hits the face turned to the camera; if the far inside face were drawn
    // instead it would be unlit and black.
    EXPECT_GT(DrawAndReadCentre(Mat4::Identity()).r, 0.8f);
    // Scaling x by -1 reverses the winding of every triangle, so culling has to drop the other
    // side for this mesh; otherwise the near face would vanish.
    EXPECT_GT(DrawAndReadCentre(Mat4::Scale({-1, 1, 1})).r, 0.8f) << "mirrored meshes keep their outside";
}

TEST_F(GlRendererTest, HitFlashTurnsTheMeshWhite) {
    const Color c = DrawAndReadCentre(Mat4::Identity(), Color::White(), 1.0f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_GT(c.b, 0.9f);
    // Red alone has no green, so the green channel shows the flash directly: 0 without it, 0.5
    // halfway and 1 at full.
    const Color half = DrawAndReadCentre(Mat4::Identity(), Color::White(), 0.5f);
    EXPECT_NEAR(half.g, 0.5f, 0.05f);
}

TEST_F(GlRendererTest, TintMultipliesTheVertexColour) {
    const Color c = DrawAndReadCentre(Mat4::Identity(), Color(0.5f, 1, 1));
    // Only red can show the tint, 1 * 0.5 = 0.5, because the box has no green or blue to multiply.
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
}

// Copies of one mesh are drawn together, sorted by kind; each must keep its own place,
// tint, flash and mirroring whatever order the calls came in.
TEST_F(GlRendererTest, InterleavedCopiesOfTwoMeshesKeepTheirOwnLooks) {
    MeshBuilder b;
    b.Box({2, 2, 2}, Color::White());
    const MeshId white = renderer->CreateMesh(b.Data());
    // From here the seven copies, x -9 to 9, all fit in the view. They are 2 wide and 3 apart, so
    // a gap of 1 keeps one from covering the next.
    camera.position = {0, 0, -30};
    struct Copy {
        MeshId mesh;
        float x;
        Color tint;
        float flash;
        bool mirrored;
        Color expected;
    };
    // The two meshes alternate, so grouping by mesh has to reorder the calls, and each mesh comes
    // both plain and mirrored. A value carried over from a neighbour shows as a wrong colour: the
    // red box tinted (0.5, 1, 1) must give (0.5, 0, 0), and the fully flashed one white.
    const Copy copies[] = {
        {box, -9, Color::White(), 0, false, Color::Red()},
        {white, -6, Color(0, 0, 1), 0, false, Color(0, 0, 1)},
        {box, -3, Color::White(), 1, true, Color::White()},
        {white, 0, Color(0, 1, 0), 0, true, Color(0, 1, 0)},
        {box, 3, Color(0.5f, 1, 1), 0, false, Color(0.5f, 0, 0)},
        {white, 6, Color::White(), 0, false, Color::White()},
        {box, 9, Color::White(), 0, true, Color::Red()},
    };
    renderer->BeginFrame(camera);
    for (const Copy& c : copies) {
        // The mirroring is applied first, about the box's own middle, so it does not move the copy
        // to the other side.
        const Mat4 world = Mat4::Translate({c.x, 0, 0}) * Mat4::Scale({c.mirrored ? -1.0f : 1.0f, 1, 1});
        renderer->DrawMesh(c.mesh, world, c.tint, c.flash);
    }
    renderer->EndFrame();
    PixelImage img;
    ASSERT_TRUE(renderer->ReadPixels(img));
    for (const Copy& c : copies) {
        SCOPED_TRACE("copy at x " + std::to_string(c.x));
        // Projects the middle of the front face, at z = -1, with the camera the frame was drawn
        // with, so the sample lands on the copy itself.
        const Vec2 at = renderer->FrameCamera().WorldToScreen(Vec3{c.x, 0, -1});
        const Color got = img.Pixel(int(at.x), int(at.y));
        EXPECT_NEAR(got.r, c.expected.r, 0.08f);
        EXPECT_NEAR(got.g, c.expected.g, 0.08f);
        EXPECT_NEAR(got.b, c.expected.b, 0.08f);
    }
}

TEST_F(GlRendererTest, OverlayDrawsOnTopInCallOrder) {
    renderer->BeginFrame(camera);
    renderer->DrawMesh(box, Mat4::Identity());
    // Covers x 150 to 170 and y 110 to 130, over the red box. The sample at (165, 125) lies
    // outside the small white rectangle drawn later, so low red there means the overlay hides the
    // mesh.
    renderer->DrawRect({150, 110, 20, 20}, Color(0, 1, 0));
    renderer->DrawCircle({20, 20}, 10, Color(0, 0, 1));
    // Lies inside the green rectangle and is drawn after it, so white at (157, 117) proves that
    // later calls end up on top.
    renderer->DrawRect({155, 115, 4, 4}, Color(1, 1, 1));
    renderer->EndFrame();
    PixelImage img;
    ASSERT_TRUE(renderer->ReadPixels(img));
    const Color green = img.Pixel(165, 125);
    EXPECT_LT(green.r, 0.05f);
    EXPECT_GT(green.g, 0.95f);
    EXPECT_GT(img.Pixel(157, 117).r, 0.95f);
    EXPECT_GT(img.Pixel(20, 20).b, 0.95f);
    // The circle ends at y 20 + 10 = 30, so y 35 must still be background.
    EXPECT_LT(img.Pixel(20, 35).b, 0.05f);
}

// Pixels brighter than the background inside a rectangle.
int LitPixels(const PixelImage& img, int x0, int y0, int x1, int y1) {
    // Counts green above one half, which white text passes and the dark background does not. The
    // right and bottom limits are not included.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.Pixel(x, y).g > 0.5f;
    return n;
}

TEST_F(GlRendererTest, LatinAndHangulTextBothRender) {
    const Vec2 latin = renderer->MeasureText("Gold", 32);
    const Vec2 hangul = renderer->MeasureText("골드", 32);
    EXPECT_GT(latin.x, 32);
    EXPECT_GT(hangul.x, 32);
    EXPECT_GT(latin.y, 30);
    renderer->BeginFrame(camera);
    renderer->DrawText("Gold", 10, 10, 32, Color::White());
    // With right alignment 310 is where the text ends, so it covers 310 minus its measured width
    // up to 310.
    renderer->DrawText("골드", 310, 200, 32, Color::White(), TextAlign::Right);
    renderer->EndFrame();
    PixelImage img;
    ASSERT_TRUE(renderer->ReadPixels(img));
    EXPECT_GT(LitPixels(img, 10, 10, 10 + int(latin.x), 10 + int(latin.y)), 50);
    EXPECT_GT(LitPixels(img, 310 - int(hangul.x), 200, 310, 200 + int(hangul.y)), 50);
    // Nothing leaks left of the left-aligned text or right of the right-aligned one.
    EXPECT_EQ(LitPixels(img, 0, 0, 9, 60), 0);
    // Columns 310 and 311 are left out, as is column 9 on the other side, so a glyph edge spilling
    // over by a pixel does not fail the test.
    EXPECT_EQ(LitPixels(img, 312, 190, 320, 240), 0);
}

TEST_F(GlRendererTest, BillboardsAndLinesDraw) {
    renderer->BeginFrame(camera);
    const Billboard glow[] = {{{0, 0, 0}, 3.0f, Color(0, 1, 0)}};
    renderer->DrawBillboards(glow, BlendMode::Additive);
    renderer->DrawLine3D({-3, 1.5f, 0}, {3, 1.5f, 0}, Color(0, 1, 0));
    renderer->EndFrame();
    PixelImage img;
    ASSERT_TRUE(renderer->ReadPixels(img));
    EXPECT_GT(img.Pixel(160, 120).g, 0.9f);
    EXPECT_EQ(renderer->LastFrameStats().billboards, 1);
    Vec2 lineAt;
    ASSERT_TRUE(renderer->FrameCamera().WorldToScreen({2.5f, 1.5f, 0}, lineAt));
    int lit = 0;
    // The line is thin and its place is cut to whole pixels, so five rows around it are searched.
    for (int dy = -2; dy <= 2; ++dy) lit += img.Pixel(int(lineAt.x), int(lineAt.y) + dy).g > 0.5f;
    EXPECT_GT(lit, 0);
}

// Brightness at a screen corner over that at the centre, of the background and of a white
// wall filling the view, drawn with anti-aliasing on (off-screen framebuffer) or off
// (straight into the window): the corners darken alike either way.
TEST_F(GlRendererTest, TheVignetteDarkensBackgroundAndSceneAlikeWithOrWithoutAntialiasing) {
    Lighting light = test::PlainLighting();
    light.clearColor = Color(0.5f, 0.5f, 0.5f);
    light.vignette = 0.35f;
    renderer->SetLighting(light);
    for (AntialiasingChoice choice : {AntialiasingChoice::Off, AntialiasingChoice::On}) {
        SCOPED_TRACE(Antialiasing::Name(choice));
        // The choice is static and outlives this renderer, so it is set back to Auto at the end.
        Antialiasing::SetChoice(choice);
        for (bool wall : {false, true}) {
            SCOPED_TRACE(wall ? "wall" : "background");
            renderer->BeginFrame(camera);
            // Scaling makes the box a wall 80 by 80 units and 0.2 thick. The full flash turns it
            // white whatever the light and its own red, so any darkening comes from the vignette.
            if (wall) renderer->DrawMesh(box, Mat4::Scale({40, 40, 0.1f}), Color::White(), 1.0f);
            renderer->EndFrame();
            PixelImage img;
            ASSERT_TRUE(renderer->ReadPixels(img));
            const float centre = img.Pixel(img.Width() / 2, img.Height() / 2).r;
            const float corner = img.Pixel(1, 1).r;
            EXPECT_NEAR(centre, wall ? 1.0f : 0.5f, 0.02f);
            // Dividing by the centre makes both cases comparable: the grey background should fall
            // from 0.5 to about 0.34 and the white wall from 1 to about 0.68.
            EXPECT_NEAR(corner / centre, 0.68f, 0.03f);
        }
    }
    Antialiasing::SetChoice(AntialiasingChoice::Auto);
}

TEST_F(GlRendererTest, AFrameDrawnStraightIntoTheWindowIsReadableOnlyUntilTheSwap) {
    const struct {
        AntialiasingChoice choice;
        bool readableAfterSwap;
    } cases[] = {{AntialiasingChoice::Off, false}, {AntialiasingChoice::On, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Antialiasing::Name(c.choice));
        Antialiasing::SetChoice(c.choice);
        renderer->BeginFrame(camera);
        renderer->DrawMesh(box, Mat4::Identity());
        renderer->EndFrame();
        PixelImage img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        window.SwapBuffers();
        // OpenGL leaves the back buffer undefined after a swap, so a frame drawn there can no
        // longer be read, while an off-screen framebuffer keeps its image.
        EXPECT_EQ(renderer->ReadPixels(img), c.readableAfterSwap);
    }
    Antialiasing::SetChoice(AntialiasingChoice::Auto);
}

// Meshes wholly outside the view are left out; one that only reaches into it is drawn.
TEST_F(GlRendererTest, AMeshReachingIntoTheViewFromOutsideIsDrawn) {
    // An empty frame is drawn first because the half width below needs the field of view and
    // aspect that the renderer really uses.
    const Camera& used = [&]() -> const Camera& {
        renderer->BeginFrame(camera);
        renderer->EndFrame();
        return renderer->FrameCamera();
    }();
    // The front face is 5 units from the camera. With its middle 0.7 past the edge and 1 unit
    // reaching back, a strip 0.3 wide stays in view, and the pixel read below lies in it.
    const float halfWidth = std::tan(used.fieldOfView * 0.5f * kDeg2Rad) * 5 * used.Aspect();  // at the front face
    // The box's middle is off the right edge; its left side shows.
    const Mat4 world = Mat4::Translate({halfWidth + 0.7f, 0, 0});
    renderer->BeginFrame(camera);
    renderer->DrawMesh(box, world);
    renderer->DrawMesh(box, Mat4::Translate({-100, 0, 0}));
    renderer->EndFrame();
    PixelImage img;
    ASSERT_TRUE(renderer->ReadPixels(img));
    const Color edge = img.Pixel(img.Width() - 2, img.Height() / 2);
    EXPECT_GT(edge.r, 0.8f);
    // Both calls are counted, even the one at x -100 that is out of view.
    EXPECT_EQ(renderer->LastFrameStats().meshes, 2);
}

TEST_F(GlRendererTest, ReadingBeforeAnyFrameFails) {
    PixelImage img;
    // SetUp makes the renderer but draws nothing, so there is no frame to read yet.
    EXPECT_FALSE(renderer->ReadPixels(img));
}

}  // namespace
}  // namespace wm

/*
 * Checks what the headless renderer records for a frame. The tests issue draw calls between
 * BeginFrame and EndFrame, then read the commands back through LastFrame and the counts through
 * LastFrameStats. The fixture gives each test its own 800 by 600 renderer that already holds one
 * box, so mesh counts start at one. Tests that expect a complaint look for it with a LogCapture,
 * which still receives messages while the log is muted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/NullRenderer.h"

namespace wm {
namespace {

class NullRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        MeshBuilder b;
        b.Box({1, 1, 1}, Color::Red());
        box = renderer.CreateMesh(b.Data());
    }
    void TearDown() override { Log::SetMuted(false); }

    NullRenderer renderer{800, 600};
    MeshId box = kNoMesh;
};

TEST_F(NullRendererTest, CountsWhatAFrameDraws) {
    renderer.BeginFrame(Camera{});
    renderer.DrawMesh(box, Mat4::Identity());
    // This overload takes position, rotation and scale in place of a matrix. The trailing 0.5 is
    // the flash that is read back from meshes[1] below.
    renderer.DrawMesh(box, {1, 0, 0}, Quat::Identity(), Vec3::One(), Color::White(), 0.5f);
    // Two of the three are default-built, yet they count as well: two calls with three each give
    // the 6 expected below.
    const Billboard sparks[3] = {{{0, 1, 0}, 0.2f, Color::White()}, {}, {}};
    renderer.DrawBillboards(sparks, BlendMode::Additive);
    renderer.DrawBillboards(sparks);
    renderer.DrawLine3D({0, 0, 0}, {1, 1, 1}, Color::Red());
    renderer.DrawRect({10, 10, 100, 20}, Color::White());
    renderer.DrawCircle({50, 50}, 30, Color::White(), 4);
    renderer.DrawText("골드 120", 10, 10, 24, Color::White(), TextAlign::Center);
    renderer.EndFrame();

    const FrameStats& s = renderer.LastFrameStats();
    EXPECT_EQ(s.meshes, 2);
    // A box has 6 faces of 2 triangles, so 12, and it is drawn twice.
    EXPECT_EQ(s.triangles, 24);
    EXPECT_EQ(s.billboards, 6);
    EXPECT_EQ(s.lines, 1);
    EXPECT_EQ(s.rects, 1);
    EXPECT_EQ(s.circles, 1);
    EXPECT_EQ(s.texts, 1);
    EXPECT_EQ(s.skipped, 0);
    // Different blends stay in separate batches, in call order.
    ASSERT_EQ(renderer.LastFrame().billboardBatches.size(), 2u);
    EXPECT_EQ(renderer.LastFrame().billboardBatches[0].blend, BlendMode::Additive);
    // Rects, circles and texts share one overlay list in call order: the rect is 0, the circle 1
    // and the text 2.
    EXPECT_EQ(renderer.LastFrame().overlay[2].text, "골드 120");
    EXPECT_FLOAT_EQ(renderer.LastFrame().meshes[1].flash, 0.5f);
    EXPECT_EQ(renderer.FrameCount(), 1);
}

TEST_F(NullRendererTest, EachFrameStartsFromNothing) {
    renderer.BeginFrame(Camera{});
    renderer.DrawMesh(box, Mat4::Identity());
    renderer.EndFrame();
    renderer.BeginFrame(Camera{});
    renderer.EndFrame();
    EXPECT_EQ(renderer.LastFrameStats().meshes, 0);
    EXPECT_TRUE(renderer.LastFrame().meshes.empty());
}

TEST_F(NullRendererTest, UnknownOrDestroyedMeshesAreSkipped) {
    LogCapture log;
    // The fixture still holds the old id after this, so the draw below uses an id that was once
    // valid.
    renderer.DestroyMesh(box);
    renderer.BeginFrame(Camera{});
    renderer.DrawMesh(box, Mat4::Identity());
    renderer.DrawMesh(kNoMesh, Mat4::Identity());
    renderer.EndFrame();
    EXPECT_EQ(renderer.LastFrameStats().meshes, 0);
    EXPECT_EQ(renderer.LastFrameStats().skipped, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown mesh"));
}

TEST_F(NullRendererTest, CallsOutsideAFrameAreIgnored) {
    LogCapture log;
    renderer.DrawRect({0, 0, 10, 10}, Color::White());
    // An EndFrame without a BeginFrame must not count as a frame, which is why FrameCount is 1 at
    // the end and not 2.
    renderer.EndFrame();
    renderer.BeginFrame(Camera{});
    renderer.EndFrame();
    EXPECT_EQ(renderer.LastFrameStats().rects, 0);
    EXPECT_EQ(renderer.FrameCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside BeginFrame"));
}

TEST_F(NullRendererTest, InvisibleShapesAreNotRecorded) {
    renderer.BeginFrame(Camera{});
    // Each call has one reason to show nothing: no width, a fully transparent colour, no radius,
    // no characters.
    renderer.DrawRect({0, 0, 0, 10}, Color::White());
    renderer.DrawRect({0, 0, 10, 10}, Color::Clear());
    renderer.DrawCircle({5, 5}, 0, Color::White());
    renderer.DrawText("", 0, 0, 20, Color::White());
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().overlay.empty());
}

TEST_F(NullRendererTest, BrokenMeshIsRejected) {
    LogCapture log;
    MeshData bad;
    bad.vertices.resize(2);
    // Two vertices allow only the indices 0 and 1, so index 2 points past the end.
    bad.indices = {0, 1, 2};
    EXPECT_EQ(renderer.CreateMesh(bad), kNoMesh);
    EXPECT_EQ(renderer.CreateMesh(MeshData{}), kNoMesh);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "mesh rejected"));
    EXPECT_EQ(renderer.MeshCount(), 1u);
}

TEST_F(NullRendererTest, FrameCameraUsesTheRendererSize) {
    Camera cam;
    // The caller's 10 by 10 viewport has to give way to the renderer's own size.
    cam.SetViewport(10, 10);
    renderer.BeginFrame(cam);
    EXPECT_EQ(renderer.FrameCamera().viewportWidth, 800);
    EXPECT_EQ(renderer.FrameCamera().viewportHeight, 600);
    renderer.EndFrame();
}

TEST_F(NullRendererTest, ScreenshotIsRefusedWithAReason) {
    LogCapture log;
    const auto path = std::filesystem::temp_directory_path() / "wm_null_shot.png";
    // A file left by an earlier run would make the exists check below fail for the wrong reason.
    std::filesystem::remove(path);
    renderer.BeginFrame(Camera{});
    renderer.EndFrame();
    EXPECT_FALSE(renderer.SavePng(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "headless"));
}

TEST_F(NullRendererTest, TextMeasureIsStableAndCountsCharactersNotBytes) {
    const Vec2 latin = renderer.MeasureText("ab", 20);
    const Vec2 hangul = renderer.MeasureText("가나", 20);
    // At size 20 a Latin letter is 11 wide and a Hangul syllable 20. The two syllables take six
    // bytes in UTF-8, so measuring by bytes would give another width.
    EXPECT_FLOAT_EQ(latin.x, 22);
    EXPECT_FLOAT_EQ(hangul.x, 40);
    // The widest line sets the width, here 4 letters of 11, and each line adds its height.
    EXPECT_FLOAT_EQ(renderer.MeasureText("ab\nabcd", 20).x, 44);
    EXPECT_FLOAT_EQ(renderer.MeasureText("ab\nabcd", 20).y, 2 * latin.y);
}

}  // namespace
}  // namespace wm

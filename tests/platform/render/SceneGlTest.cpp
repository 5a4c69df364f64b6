// The whole path a game frame takes, on the real OpenGL back end in a hidden window:
// components -> RenderSystem -> GlRenderer -> pixels -> PNG. Skipped without a display.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "support/GlTestWindow.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Fixture for tests that draw a scene in a real GL window. Each test starts with a tagged camera
// and the renderer registered as the current one, so a test body only has to add objects and call
// Draw.
class SceneGlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetMuted(true);
        // GTEST_SKIP returns from SetUp here, but gtest still runs TearDown, which therefore has
        // to cope with a null renderer and a window that did not open.
        if (!window.Open(test::HiddenWindowConfig())) GTEST_SKIP() << window.LastError();
        renderer = GlRenderer::Create(window);
        ASSERT_NE(renderer, nullptr);
        renderer->SetLighting(test::PlainLighting());
        // SetCurrent receives a raw pointer while the fixture keeps ownership, which is why
        // TearDown clears it before the renderer is destroyed.
        Renderer::SetCurrent(renderer.get());

        GameObject* eye = GameObject::Create("camera");
        eye->SetTag("MainCamera");
        // Six units back on z: a box of side 2 at the origin turns its near face, at z = -1,
        // towards the camera from 5 units away.
        eye->transform().SetPosition({0, 0, -6});
        eye->AddComponent<CameraComponent>();
    }
    // The order matters: hooks, meshes and scene go while the renderer still exists, then the
    // current pointer is cleared, then the renderer is destroyed, and the window closes last
    // because GL objects need its context to be released.
    void TearDown() override {
        RenderSystem::ClearHooks();
        RenderSystem::ReleaseMeshes();
        EngineTest::TearDown();
        Renderer::SetCurrent(nullptr);
        renderer.reset();
        window.Close();
        Log::SetMuted(false);
    }

    // Renders one frame and reads it back. The check is EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value; a failed read is recorded and the image
    // is returned anyway.
    PixelImage Draw() {
        RenderSystem::RenderFrame();
        PixelImage img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        return img;
    }

    // Declared before the renderer, so even without TearDown the window would be destroyed after
    // it.
    Window window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(SceneGlTest, MeshRenderersHooksAndScreenshotShowWhatTheSceneHolds) {
    MeshBuilder b;
    b.Box({2, 2, 2}, Color::White());
    const auto box = std::make_shared<const MeshData>(b.Take());
    GameObject* zombie = GameObject::Create("zombie");
    // Both objects share one MeshData; the differences in the picture come only from each
    // component's tint, flash and transform.
    MeshRenderer* body = zombie->AddComponent<MeshRenderer>(box);
    body->tint = Color::Red();
    GameObject* hit = GameObject::Create("hit zombie");
    hit->transform().SetPosition({3.2f, 0, 0});
    MeshRenderer* flashing = hit->AddComponent<MeshRenderer>(box);
    flashing->tint = Color(0, 0, 1);
    // Full flash has to replace the blue tint with white, which is why red and green are both
    // expected above 0.9 further down.
    flashing->flash = 1;
    RenderSystem::AddHook(RenderStage::Overlay,
                          [](Renderer& r, const Camera&) { r.DrawRect({0, 0, 30, 30}, Color(0, 1, 0)); });

    const PixelImage img = Draw();
    const Color centre = img.Pixel(160, 120);
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.1f);
    Vec2 hitAt;
    // The point is the centre of the second box's near face: the box is centred at x = 3.2 and
    // reaches from z = -1 to 1.
    ASSERT_TRUE(CameraComponent::Main()->ToCamera().WorldToScreen({3.2f, 0, -1}, hitAt));
    const Color white = img.Pixel(int(hitAt.x), int(hitAt.y));
    EXPECT_GT(white.r, 0.9f);
    EXPECT_GT(white.g, 0.9f);
    // (10, 10) lies inside the hook's 30x30 rectangle, while (10, 200) lies outside it and must
    // show the near-black background.
    EXPECT_GT(img.Pixel(10, 10).g, 0.95f);
    EXPECT_LT(img.Pixel(10, 200).r + img.Pixel(10, 200).g + img.Pixel(10, 200).b, 0.05f);

    const fs::path path = fs::temp_directory_path() / "wm_scene_shot.png";
    ASSERT_TRUE(renderer->SavePng(path.string()));
    PixelImage back;
    ASSERT_TRUE(back.LoadPng(path.string()));
    // The same two pixels are checked after the round trip through the file. The green corner also
    // catches a picture saved upside down, which the centre pixel alone would not.
    EXPECT_GT(back.Pixel(160, 120).r, 0.8f);
    EXPECT_GT(back.Pixel(10, 10).g, 0.95f);
    fs::remove(path);

    // Hidden this frame: the background shows through.
    body->visible = false;
    EXPECT_LT(Draw().Pixel(160, 120).r, 0.1f);
}

TEST_F(SceneGlTest, ABuiltMeshIsDrawnInItsVertexColours) {
    // A car-sized slab in green paint over dark wheels.
    const float wheelRadius = 0.42f;
    MeshBuilder builder;
    // The slab is 0.5 high and centred at 0.42 + 0.15 = 0.57, so it spans y from 0.32 to 0.82 and
    // hides the upper part of the wheels.
    builder.Box({2, 0.5f, 4.2f}, Color(0, 1, 0), Mat4::Translate({0, wheelRadius + 0.15f, 0}));
    for (const float z : {-1.3f, 1.3f})
        builder.Cylinder(wheelRadius, 2.1f, 12, Color(0.08f, 0.08f, 0.08f),
                         Mat4::TRS({0, wheelRadius, z}, Quat::Euler(0, 0, 90), Vec3::One()));
    GameObject* car = GameObject::Create("car");
    // Lowering the car by 1.2 puts the slab's middle at y = -0.63, the height used for the door
    // point below.
    car->transform().SetPosition({0, -1.2f, 0});
    car->AddComponent<MeshRenderer>(std::make_shared<const MeshData>(builder.Take()));
    // Looking at its side: most of the middle of the picture is green paint.
    car->transform().SetRotation(Quat::Euler(0, 90, 0));
    const PixelImage img = Draw();
    // Along the door line, between the wheels.
    Vec2 door;
    // After the quarter turn the car's length runs along x and its width of 2 along z, so the side
    // facing the camera is at z = -1.
    ASSERT_TRUE(CameraComponent::Main()->ToCamera().WorldToScreen({0, -1.2f + wheelRadius + 0.15f, -1}, door));
    int green = 0;
    // Steps of 2 from -30 to 28 give 30 samples, of which at least 26 must be green.
    for (int dx = -30; dx < 30; dx += 2) {
        const Color c = img.Pixel(int(door.x) + dx, int(door.y));
        green += c.g > 0.5f && c.r < 0.2f;
    }
    EXPECT_GT(green, 25);
    // Under the body, between the wheels, the background shows.
    EXPECT_LT(img.Pixel(int(door.x), int(door.y) + 40).g, 0.1f);
}

// Guards against dropping the scene when the interface covers only part of the window or lets it
// show through. Each case draws one blue rectangle and looks at a single pixel for red.
TEST_F(SceneGlTest, TheSceneShowsWhereverTheInterfaceDoesNotHideItWhole) {
    // A red wall filling the view, under one blue rectangle of the interface.
    MeshBuilder b;
    b.Box({40, 40, 1}, Color::White());
    GameObject* wall = GameObject::Create("wall");
    wall->AddComponent<MeshRenderer>(std::make_shared<const MeshData>(b.Take()))->tint = Color::Red();
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        int x, y;       // where to look
        bool redShows;
    };
    // The last two cases leave a strip one pixel wide: a rectangle starting at y = 1 leaves row 0
    // open, and one 319 wide leaves column 319 open, so each probe sits in that strip.
    const Case cases[] = {
        {"opaque over the whole window", {0, 0, 320, 240}, 1.0f, 160, 120, false},
        {"opaque and larger than the window", {-10, -10, 400, 300}, 1.0f, 160, 120, false},
        {"see-through over the whole window", {0, 0, 320, 240}, 0.5f, 160, 120, true},
        {"opaque, the top row left open", {0, 1, 320, 239}, 1.0f, 160, 0, true},
        {"opaque, the right column left open", {0, 0, 319, 240}, 1.0f, 319, 120, true},
    };
    for (const Case& c : cases) {
        // Without this the rectangles would pile up, and the opaque one from the first case would
        // still hide the wall in the see-through case.
        RenderSystem::ClearHooks();
        RenderSystem::AddHook(RenderStage::Overlay, [&c](Renderer& r, const Camera&) {
            r.DrawRect(c.rect, Color(0, 0, 1, c.alpha));
        });
        const Color seen = Draw().Pixel(c.x, c.y);
        EXPECT_EQ(seen.r > 0.3f, c.redShows) << c.what;
    }
}

}  // namespace
}  // namespace wm

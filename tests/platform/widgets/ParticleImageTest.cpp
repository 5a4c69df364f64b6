// Particle effects drawn on the UI: screen placement, colours, and no world billboards.
#include <vector>

#include "UiTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/widgets/ParticleImage.h"

using namespace wm;

namespace {

using Kind = Renderer::OverlayCommand::Kind;

class ParticleImageTest : public UiTest {};

TEST_F(ParticleImageTest, ParticlesAreSpritesAroundTheWidgetAtTheCanvasScale) {
    SetScreen(2560, 1440);  // twice the reference size
    Canvas* canvas = MakeCanvas();
    ParticleImage* view = MakeWidget<ParticleImage>("Sparks", canvas, {100, -50}, {0, 0});
    view->sprite = "UI/IconStar";
    ParticleSettings s;
    s.onScreen = true;
    s.shape = EmitShape::Point;  // straight along +z: down the screen
    s.startSpeedMin = s.startSpeedMax = 100;
    s.startSizeMin = s.startSizeMax = 20;
    s.startColor = Color(1, 0.5f, 0.25f, 1);
    s.emissionRate = 0;
    s.bursts = {{0, 3}};
    s.playOnAwake = true;
    auto* system = view->gameObject()->AddComponent<ParticleSystem>(s);
    ParticleSystem::SimulateAll(0.001f);  // the burst
    ParticleSystem::SimulateAll(0.5f);    // 50 units on
    ASSERT_EQ(system->ParticleCount(), 3);

    NullRenderer renderer(2560, 1440);
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    const auto& overlay = renderer.LastFrame().overlay;
    ASSERT_EQ(overlay.size(), 3u);
    for (const auto& cmd : overlay) {
        EXPECT_EQ(cmd.kind, Kind::Sprite);
        // Centre (1280 + 200, 720 - 100), then 50 units down; 20 units wide; all doubled.
        EXPECT_NEAR(cmd.rect.x + cmd.rect.width / 2, 1480, 0.5f);
        EXPECT_NEAR(cmd.rect.y + cmd.rect.height / 2, 620 + 100, 0.5f);
        EXPECT_NEAR(cmd.rect.width, 40, 0.01f);
        EXPECT_EQ(cmd.color, Color(1, 0.5f, 0.25f, 1));
    }
    // Off with its object, nothing is left to draw.
    view->gameObject()->SetActive(false);
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().overlay.empty());
}

}  // namespace

/*
 * Checks the hp bar that floats over a car: how its two fills approach a new value, how the
 * gradient picks a colour, and where the bar is drawn or hidden. SetUp clears the UI, places a
 * tagged main camera and then builds a car with the component. The tests pass a fraction to
 * SetHealthUI or move the car, step the engine, and read the widgets. Bar positions are compared
 * with the same world point projected through the same camera.
 */
#include "presentation/CarHealth.h"

#include "VehicleFixture.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/UiSystem.h"

namespace wm::test {
namespace {

// A car with its hp bar, seen by a main camera from behind and above, on 1280x720.
class CarHealthTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        UiSystem::Reset();
        UiSystem::SetScreenSize({1280, 720});
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<CameraComponent>();
        camObj->transform().SetPosition({0, 20, -20});
        camObj->transform().LookAt({0, 0, 0});
        car = GameObject::Create("Car");
        health = car->AddComponent<CarHealth>();
    }
    void TearDown() override {
        UiSystem::Reset();
        VehicleTest::TearDown();
    }

    float FrontFill() const { return health->m_FillImage->fillAmount; }
    // Where the bar's lower edge centre is drawn.
    Vec2 BarFoot() const {
        // Layout has to run first, or the rectangle would still describe the bar before the last
        // move. Screen y grows downward, so y + height is the lower edge.
        UiSystem::Layout();
        const Rect& r = health->Bar()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height};
    }
    Vec2 Projected(Vec3 world) const {
        return WorldToScreenPoint(camera->ToCamera(1280, 720), world, {1280, 720}).position;
    }

    CameraComponent* camera = nullptr;
    GameObject* car = nullptr;
    CarHealth* health = nullptr;
};

TEST_F(CarHealthTest, FrontBarFollowsQuicklyTheTrailingBarSlowlyAndTheColourAtOnce) {
    health->SetHealthUI(0.5f);
    EXPECT_EQ(health->m_FillImage->color, health->gradient.Evaluate(0.5f));
    // After 0.32 s the front fill has arrived while the trailing one is still above 0.55. A
    // further 0.8 s, 1.12 s in all, brings that one home too.
    Engine::StepGameSeconds(0.32);
    EXPECT_NEAR(FrontFill(), 0.5f, 1e-4f);
    EXPECT_NEAR(health->m_Slider->Value(), 0.5f, 1e-4f);
    EXPECT_GT(health->m_effectSlider->Value(), 0.55f);
    Engine::StepGameSeconds(0.8);
    EXPECT_NEAR(health->m_effectSlider->Value(), 0.5f, 1e-4f);
}

TEST_F(CarHealthTest, ANewHitRestartsBothBarsTowardTheNewValue) {
    health->SetHealthUI(0.6f);
    Engine::StepGameSeconds(0.1);
    health->SetHealthUI(0.2f);
    // The second hit lands 0.1 s into the first animation. Waiting 1.1 s from there shows that the
    // first target, 0.6, no longer pulls on either bar.
    Engine::StepGameSeconds(1.1);
    EXPECT_NEAR(FrontFill(), 0.2f, 1e-4f);
    EXPECT_NEAR(health->m_effectSlider->Value(), 0.2f, 1e-4f);
}

TEST_F(CarHealthTest, FillStaysInsideTheBar) {
    // A heal may push hp above the maximum; a killing hit below zero.
    struct Case {
        float value, fill;
    } cases[] = {{1.4f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        health->SetHealthUI(c.value);
        Engine::StepGameSeconds(1.1);
        EXPECT_NEAR(FrontFill(), c.fill, 1e-4f);
    }
}

TEST_F(CarHealthTest, GradientGoesFromRedThroughYellowToGreen) {
    const Gradient g = Gradient::HealthDefault();
    EXPECT_EQ(g.Evaluate(0), g.keys.front().color);
    EXPECT_EQ(g.Evaluate(-1), g.keys.front().color);
    EXPECT_EQ(g.Evaluate(2), g.keys.back().color);
    const Color quarter = g.Evaluate(0.25f);
    EXPECT_GT(quarter.r, quarter.b);
    // A quarter gives the plain average of the first two keys, which fits a second key at 0.5,
    // since 0.25 / 0.5 is halfway.
    EXPECT_NEAR(quarter.g, (g.keys[0].color.g + g.keys[1].color.g) * 0.5f, 1e-5f);
}

TEST_F(CarHealthTest, BarFloatsOverTheCarAsTheCameraSeesIt) {
    EXPECT_FALSE(health->BarShown());  // nothing placed before the first frame
    Engine::StepFrames(1);
    ASSERT_TRUE(health->BarShown());
    Vec2 expected = Projected({0, health->barHeight, 0});
    EXPECT_NEAR(BarFoot().x, expected.x, 0.5f);
    EXPECT_NEAR(BarFoot().y, expected.y, 0.5f);

    car->transform().SetPosition({6, 0, 3});
    Engine::StepFrames(1);
    expected = Projected({6, health->barHeight, 3});
    // The camera sits at x = 0 and 640 is the middle of the 1280 wide screen, so a car at x = 6
    // must appear to the right of it.
    EXPECT_GT(BarFoot().x, 640);
    EXPECT_NEAR(BarFoot().x, expected.x, 0.5f);
    EXPECT_NEAR(BarFoot().y, expected.y, 0.5f);
}

TEST_F(CarHealthTest, BarHidesWhenNoCameraSeesTheCar) {
    Engine::StepFrames(1);
    car->transform().SetPosition({0, 0, -40});  // behind the camera
    Engine::StepFrames(1);
    EXPECT_FALSE(health->BarShown());
    car->transform().SetPosition({});
    Engine::StepFrames(1);
    EXPECT_TRUE(health->BarShown());
    // The car is back in view here, so only the loss of the camera can hide the bar.
    camera->gameObject()->SetActive(false);
    Engine::StepFrames(1);
    EXPECT_FALSE(health->BarShown());
}

}  // namespace
}  // namespace wm::test

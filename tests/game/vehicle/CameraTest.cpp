/*
 * Checks how the camera rig eases toward the selected car, how car view changes its offset and
 * zoom, and how the showcase stand picks a model. Tests speak to the cameras over the event bus,
 * then step the engine and compare transforms. Fields set by a handler can be read right after the
 * emit, while positions need frames to catch up.
 */
#include "vehicle/CameraControl.h"

#include "VehicleFixture.h"
#include "vehicle/CarShowControl.h"
#include "vehicle/ZoomInCamera.h"

namespace wm::test {
namespace {

class CameraTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The rig stays inactive until m_cam is set, so the control never wakes without its
        // camera.
        GameObject* rig = GameObject::Create("CameraRig", nullptr, false);
        rig->transform().SetEulerAngles({60, 0, 0});
        control = rig->AddComponent<CameraControl>();
        GameObject* cam = GameObject::Create("Main Camera", &rig->transform());
        control->m_cam = &cam->transform();
        rig->SetActive(true);
        control->zoomValue = -30;
        control->zoomCarValue = -10;
        control->plusTargetPos = {0, 2, 0};
        car = GameObject::Create("Car");
        Engine::StepFrames(1);
    }
    CameraControl* control = nullptr;
    GameObject* car = nullptr;
};

TEST_F(CameraTest, FollowsTheSelectedCarGradually) {
    car->transform().SetPosition({10, 0, 0});
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCAR, nullptr, &car->transform());
    Engine::StepFrames(1);
    // One step of factor 2 x 0.02 toward the car, not a jump.
    EXPECT_NEAR(control->transform().Position().x, 10 * 0.04f, 1e-4f);
    // The zoom eases with factor 3: 3 x 0.02 = 0.06, so the first step goes from 0 to -1.8.
    EXPECT_NEAR(control->m_cam->LocalPosition().z, -30 * 0.06f, 1e-4f);
    // Each step leaves 0.96 of the gap. At 0.02 seconds a step, 250 steps shrink 10 to about
    // 0.0004, well inside the tolerance but not exactly zero.
    Engine::StepGameSeconds(5);
    EXPECT_NEAR(control->transform().Position().x, 10, 0.01f);
    EXPECT_NEAR(control->m_cam->LocalPosition().z, -30, 0.01f);
}

TEST_F(CameraTest, CarViewKeepsTheRotationAndNormalViewRestoresSixtyDegrees) {
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCAR, nullptr, &car->transform());
    // A yaw of 45 differs from the normal view's 0, so it shows whether entering car view touches
    // the rotation.
    control->transform().SetEulerAngles({30, 45, 0});
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, nullptr, true);
    EXPECT_EQ(control->zoomValue, -10);
    EXPECT_EQ(control->plusYValue, Vec3(0, 2, 0));
    EXPECT_NEAR(control->transform().EulerAngles().y, 45, 1e-3f);
    Engine::StepGameSeconds(5);
    // The car stands at height 0, so the 2 comes wholly from plusTargetPos.
    EXPECT_NEAR(control->transform().Position().y, 2, 0.01f);

    EventManager::emit(EVENT_TYPE::ZOOM_CAR, nullptr, false);
    EXPECT_EQ(control->transform().Rotation(), Quat::Euler(60, 0, 0));
    // Car view overwrote zoomValue with -10, so the normal -30 has to be brought back on leaving.
    EXPECT_EQ(control->zoomValue, -30);
    EXPECT_EQ(control->plusYValue, Vec3());
}

TEST_F(CameraTest, DestroyedTargetLeavesTheCameraWhereItIs) {
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCAR, nullptr, &car->transform());
    car->transform().SetPosition({4, 0, 4});
    // Three steps cover only about 0.46 of the 4 units, so the rig is still moving when its target
    // goes. Any further following would break the exact comparison below.
    Engine::StepFrames(3);
    const Vec3 before = control->transform().Position();
    GameObject::Destroy(car);
    Engine::StepFrames(3);
    EXPECT_EQ(control->transform().Position(), before);
}

TEST_F(CameraTest, ZoomInCameraTrailsAtItsDepth) {
    GameObject* obj = GameObject::Create("ZoomCam");
    ZoomInCamera* zoom = obj->AddComponent<ZoomInCamera>();
    zoom->zValue = -8;
    Engine::StepFrames(1);
    // The car's z of 40 is far from zValue, which proves that only x and y are followed.
    car->transform().SetPosition({6, 1, 40});
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCAR, nullptr, &car->transform());
    Engine::StepGameSeconds(6);
    EXPECT_NEAR(obj->transform().Position().x, 6, 0.01f);
    EXPECT_NEAR(obj->transform().Position().y, 1, 0.01f);
    EXPECT_NEAR(obj->transform().Position().z, -8, 0.01f);
}

TEST_F(CameraTest, ShowcaseShowsOnlyTheNamedModel) {
    GameObject* stand = GameObject::Create("Stand");
    CarShowControl* show = stand->AddComponent<CarShowControl>();
    for (const char* name : {"Rustler", "Hornet"}) show->cars.push_back(GameObject::Create(name, &stand->transform()));
    show->CarSetting("Hornet", CarSettingType::Garage);
    EXPECT_FALSE(show->cars[0]->ActiveSelf());
    EXPECT_TRUE(show->cars[1]->ActiveSelf());
    Engine::StepGameSeconds(1.2);
    EXPECT_NEAR(stand->transform().LocalEulerAngles().y, 160, 0.01f);

    // A name that matches no model hides them all, yet the stand still takes the EndGame pose.
    show->CarSetting("Nobody", CarSettingType::EndGame);
    EXPECT_FALSE(show->cars[0]->ActiveSelf());
    EXPECT_FALSE(show->cars[1]->ActiveSelf());
    Engine::StepGameSeconds(1.2);
    EXPECT_NEAR(stand->transform().LocalPosition().y, 80, 0.01f);
}

}  // namespace
}  // namespace wm::test

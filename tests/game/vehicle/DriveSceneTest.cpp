/*
 * Builds the whole drive scene and checks that its parts work together: the chosen car, the map
 * with its nav mesh, the following camera and both kinds of input. Stage and car key are set
 * before the build, and a frame is stepped before the map is examined. A separate group of checks
 * reads typed values from scene text and expects the caller's default, with a warning, where a
 * type is wrong.
 */
#include "vehicle/DriveScene.h"

#include "VehicleFixture.h"
#include "core/SceneData.h"
#include "platform/engine/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraComponent.h"
#include "vehicle/CameraControl.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"
#include "vehicle/CarModels.h"
#include "world/CarBody.h"
#include "world/Map.h"
#include "world/MapController.h"

namespace wm::test {
namespace {

class DriveSceneTest : public VehicleTest {
protected:
    void TearDown() override {
        InputInjector::ClearAxis("Horizontal");
        // The navigation object is global, so the mesh is detached here to keep one test's arena
        // out of the next.
        Navigation::Main().SetNavMesh(nullptr);
        VehicleTest::TearDown();
    }
};

TEST_F(DriveSceneTest, TheCurrentCarDrivesInTheFirstArenaWithTheCameraBehind) {
    GameManager::SetMaxStage(0);
    GameManager::SetCurCarKey("C001");
    const DriveScene scene = BuildDriveScene();
    ASSERT_NE(scene.car, nullptr);
    Engine::StepFrames(1);
    ASSERT_NE(scene.mapController->CurMap(), nullptr);
    EXPECT_EQ(scene.mapController->CurMap()->gameObject()->Name(), "Rustfield");
    EXPECT_NE(Navigation::Main().Mesh(), nullptr);
    EXPECT_EQ(scene.car->Position(), Vec3());
    EXPECT_EQ(scene.carController->carDic.size(), 6u);
    EXPECT_NEAR(scene.cameraControl->transform().EulerAngles().x, 60, 1e-3f);
    ASSERT_NE(CameraComponent::Main(), nullptr);

    InputInjector::SetAxis("Horizontal", 1);
    Engine::StepGameSeconds(1);
    EXPECT_GT(scene.car->Position().x, 5);
    // The camera trails the car: after a second it has moved, but has not caught up.
    EXPECT_GT(scene.cameraControl->transform().Position().x, 0.5f);
    EXPECT_LT(scene.cameraControl->transform().Position().x, scene.car->Position().x);
    // The camera looks down at the car from behind and above.
    const Vec3 eye = CameraComponent::Main()->transform().Position();
    EXPECT_GT(eye.y, 20);
    EXPECT_LT(eye.z, scene.car->Position().z);

    // The stick turns the car's body (its yaw is only locked against knocks).
    InputInjector::ClearAxis("Horizontal");
    // Left and up in equal parts gives a heading of -45 degrees, measured from +z toward +x.
    JoyStick::joyVec = Vec3(-1, 1, 0).Normalized();
    JoyStick::isMoveTouch = true;
    Engine::StepFrames(3);
    EXPECT_NEAR(scene.car->Rotation().Yaw(), -45, 0.01f);
}

TEST_F(DriveSceneTest, EveryCarModelHasABodyAndATurretHead) {
    RegisterWorldTemplates();
    const DriveScene scene = BuildDriveScene();
    std::vector<float> lengths;
    for (const auto& [name, obj] : scene.carController->carDic) {
        SCOPED_TRACE(name);
        Car* car = obj->GetComponent<Car>();
        // Asserted and not merely expected, because the lines below go through this pointer.
        ASSERT_NE(car->carBody, nullptr);
        ASSERT_NE(car->carBody->TowerHead(), nullptr);
        EXPECT_TRUE(car->carBody->CompareTag("Player"));
        EXPECT_NE(obj->GetComponent<Rigidbody>(), nullptr);
    }
}

TEST(SceneDataTest, WrongTypesFallBackWithTheFileAndField) {
    LogCapture log;
    const SceneData data = SceneData::FromText(
        "Scene/Test.json", R"({"Car": {"speed": "fast", "offset": [1, 2], "count": 2.5, "ok": 3}, "Bad": 4})");
    EXPECT_EQ(data.Float("Car", "speed", 12), 12);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Scene/Test.json: Car.speed"));
    // Two numbers fill x and y, and the absent z comes from the default, giving (1, 2, 9).
    EXPECT_EQ(data.Vector("Car", "offset", {0, 0, 9}), Vec3(1, 2, 9));
    // 2.5 is not a whole number, so the default 1 is used; it is not cut down to 2.
    EXPECT_EQ(data.Int("Car", "count", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Car.count"));
    EXPECT_EQ(data.Float("Car", "ok", 0), 3);
    EXPECT_EQ(data.Float("Car", "missing", 5), 5);
    // "Bad" holds a number where a group of fields belongs, so a field looked up in it falls back
    // to the default.
    EXPECT_EQ(data.Float("Bad", "x", 6), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Bad: must be an object"));
}

}  // namespace
}  // namespace wm::test

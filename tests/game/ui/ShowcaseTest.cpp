#include "UiScreensFixture.h"

#include "data/TableManager.h"
#include "enemies/EnemyBodyController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/MeshRenderer.h"
#include "ui/Screens.h"
#include "ui/ingame/InGameBuilder.h"
#include "ui/overlay/ObjectUI.h"
#include "ui/overlay/ShowcaseBuilder.h"
#include "vehicle/CarShowControl.h"
#include "vehicle/ShowcaseStage.h"

namespace wm::test {
namespace {

// The run's screens with both showcase stands, and a game camera pitched down like the rig's.
class ShowcaseTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<CameraComponent>();
        camera->fieldOfView = 50;
        camObj->transform().SetPosition({3, 33, -19});
        camObj->transform().SetEulerAngles({60, 0, 0});
        for (const char* name : {"JoyStick", "MapSelect"}) MakeScreen(name);
        ScreenSet set = BuildScreenSet(nullptr);
        screens = BuildInGameScreens(set);
        ASSERT_TRUE(screens.object);
        links = AddShowcase(*screens.object);
        StartScreens(set);
        Frame();
        GUIManager::Show("Object");
    }
    Vec2 OnScreen(Vec3 world) const { return camera->ToCamera(1280, 720).WorldToScreen(world); }
    static void ShowCar(const std::string& model) {
        EventManager::emit(EVENT_TYPE::CAR_SETTING, nullptr, CarSettingPair(model, CarSettingType::Garage));
    }
    static void ShowStage(const StageInfo* stage) {
        EventManager::emit(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, nullptr, stage);
    }
    // The figure's one shown body, or null.
    static const GameObject* ShownBody(const EnemyController* figure) {
        const GameObject* shown = nullptr;
        for (const EnemyBodyController* body : figure->bodyControllers) {
            if (!body->gameObject()->ActiveSelf()) continue;
            EXPECT_EQ(shown, nullptr) << "two bodies shown on " << figure->Name();
            shown = body->gameObject();
        }
        return shown;
    }

    CameraComponent* camera = nullptr;
    InGameScreens screens;
    ShowcaseLinks links;
};

TEST_F(ShowcaseTest, StandsRideInFrontOfTheCameraInScreenReferenceUnits) {
    ASSERT_TRUE(links.carStage && links.zombieStage);
    ShowCar(TableManager::CarInfoTable().GetInfoToIndex(0)->carPrefab);
    Frame();
    const Transform& stage = links.carStage->transform();
    const Transform& eye = camera->transform();
    EXPECT_LT(Vec3::Distance(stage.Position(), eye.Position() + eye.Forward() * links.carStage->distance), 1e-3f);
    // 100 reference units across and up read as 100 pixels on the 720 high screen, the
    // origin at the screen centre, whatever the camera's pose.
    const Vec2 origin = OnScreen(stage.Position());
    EXPECT_NEAR(origin.x, 640, 0.5f);
    EXPECT_NEAR(origin.y, 360, 0.5f);
    EXPECT_NEAR(std::abs(OnScreen(stage.TransformPoint({100, 0, 0})).x - origin.x), 100, 0.5f);
    EXPECT_NEAR(std::abs(OnScreen(stage.TransformPoint({0, 100, 0})).y - origin.y), 100, 0.5f);

    camera->transform().SetPosition({-40, 30, 12});
    Frame();
    EXPECT_NEAR(OnScreen(stage.Position()).x, 640, 0.5f) << "follows the camera each frame";
    // A stand hidden meanwhile takes its place again as soon as it shows.
    ShowStage(TableManager::StageInfoTable().GetInfoToIndex(0).get());
    EXPECT_NEAR(OnScreen(links.zombieStage->transform().Position()).y, 360, 0.5f);
}

TEST_F(ShowcaseTest, ShowsTheNamedCarOnlyWhileTheCarSideIsUp) {
    CarShowControl* show = links.carShowControl;
    ASSERT_TRUE(show);
    EXPECT_EQ(screens.object->carShowControl, show);
    // One model per car model of the table, named like it.
    for (const auto& car : TableManager::CarInfoTable().GetArray()) {
        const auto named = std::count_if(show->cars.begin(), show->cars.end(),
                                         [&](const GameObject* m) { return m->Name() == car->carPrefab; });
        EXPECT_EQ(named, 1) << car->carPrefab;
    }
    const std::string model = show->cars.back()->Name();
    ShowCar(model);
    for (const GameObject* m : show->cars) EXPECT_EQ(m->ActiveInHierarchy(), m->Name() == model) << m->Name();
    EXPECT_TRUE(show->cars.back()->GetComponentInChildren<MeshRenderer>()) << "the model is drawn";

    ShowStage(TableManager::StageInfoTable().GetInfoToIndex(0).get());
    EXPECT_FALSE(show->cars.back()->ActiveInHierarchy()) << "the zombie side replaces the car";
    EXPECT_TRUE(links.zombieFigures[0]->gameObject()->ActiveInHierarchy());

    ShowCar(model);
    EXPECT_FALSE(links.zombieFigures[0]->gameObject()->ActiveInHierarchy());
    GUIManager::Hide("Object");
    EXPECT_FALSE(show->cars.back()->ActiveInHierarchy()) << "hiding the screen hides the stand";
}

TEST_F(ShowcaseTest, ZombieFiguresAreDisplayOnlyAndDressAsTheStagesKinds) {
    for (EnemyController* figure : links.zombieFigures) {
        ASSERT_TRUE(figure);
        const GameObject* obj = figure->gameObject();
        EXPECT_FALSE(obj->GetComponentInChildren<Collider>(true)) << figure->Name();
        EXPECT_FALSE(obj->GetComponentInChildren<Rigidbody>(true)) << figure->Name();
        EXPECT_FALSE(obj->GetComponentInChildren<NavMeshAgent>(true)) << figure->Name();
        EXPECT_FALSE(obj->GetComponentInChildren<EnemyMovement>(true)) << figure->Name();
        EXPECT_FALSE(figure->bodyControllers.empty());
    }
    const auto stage = TableManager::StageInfoTable().GetInfoToIndex(0);
    const auto spawn = TableManager::SpawnInfoTable().GetInfo(stage->spawnKey);
    const auto bodyOf = [](const std::string& statKey) {
        const auto stat = TableManager::EnemyStatInfoTable().GetInfo(statKey);
        return TableManager::EnemyInfoTable().GetInfo(stat->enemyKey)->bodyPrefab;
    };
    ShowStage(stage.get());
    const GameObject* shown = ShownBody(links.zombieFigures[0]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name(), bodyOf(spawn->defaultZKey));
    ASSERT_TRUE(TableManager::EnemyStatInfoTable().IsExist(spawn->bossKey));
    EXPECT_TRUE(links.zombieFigures[5]->gameObject()->ActiveSelf());
    ASSERT_TRUE(ShownBody(links.zombieFigures[5]));
    EXPECT_EQ(ShownBody(links.zombieFigures[5])->Name(), bodyOf(spawn->bossKey));

    // Dressing them again is a new look, not a second body beside the first.
    ShowStage(TableManager::StageInfoTable().GetInfoToIndex(TableManager::StageInfoTable().GetLength() - 1).get());
    for (EnemyController* figure : links.zombieFigures)
        if (figure->gameObject()->ActiveSelf()) ShownBody(figure);
    ShowStage(nullptr);
    EXPECT_FALSE(links.zombieFigures[0]->gameObject()->ActiveInHierarchy()) << "no stage: no figures";
}

TEST(ShowcaseStageTest, OneReferenceUnitIsTheViewHeightOverSevenHundredTwenty) {
    // 90 degrees: the view at distance 10 is 20 high.
    EXPECT_NEAR(ShowcaseStage::UnitScale(90, 10), 20.0f / 720.0f, 1e-6f);
    EXPECT_NEAR(ShowcaseStage::UnitScale(50, 24), 2 * ShowcaseStage::UnitScale(50, 12), 1e-6f);
}

}  // namespace
}  // namespace wm::test

/*
 * Checks the showcase: a car stand and a zombie stand that ride in front of the game camera, one
 * shown at a time. CAR_SETTING brings up a named car and OBUI_SETZOMBIEOBJECTUI dresses the zombie
 * figures for a stage; both stands go when the Object screen is hidden. Tests of placement project
 * world points through the camera and compare the pixels with the screen centre or with button
 * edges. Another test watches the world's cars, which must not be drawn while the stand car is.
 * The ShowcaseStageTest cases need no scene and call the pose and scale functions directly.
 */
#include "UiScreensFixture.h"

#include "core/SceneData.h"
#include "data/TableManager.h"
#include "enemies/EnemyBodyController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraComponent.h"
#include "platform/engine/Log.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Canvas.h"
#include "presentation/CarHealth.h"
#include "ui/Screens.h"
#include "ui/garage/OutGameScreens.h"
#include "ui/ingame/InGameBuilder.h"
#include "ui/overlay/ObjectUI.h"
#include "ui/overlay/ShowcaseBuilder.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"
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
        // Off the origin and pitched by 60 degrees, so a stand that ignored the camera's position
        // or rotation would miss the screen centre.
        camObj->transform().SetEulerAngles({60, 0, 0});
        for (const char* name : {"JoyStick", "MapSelect"}) MakeScreen(name);
        ScreenSet set = BuildScreenSet(nullptr);
        // Creates the Object screen that AddShowcase hangs the stands on. Both have to be done
        // before StartScreens.
        screens = BuildInGameScreens(set);
        AddOutGameScreens(set);
        ASSERT_TRUE(screens.object);
        links = AddShowcase(*screens.object);
        StartScreens(set);
        Frame();
        // The stands show only while this screen is on.
        GUIManager::Show("Object");
    }
    // At this size one reference unit is one pixel, so expected distances can be written in units.
    Vec2 OnScreen(Vec3 world) const { return camera->ToCamera(1280, 720).WorldToScreen(world); }
    static void ShowCar(const std::string& model) {
        EventManager::emit(EVENT_TYPE::CAR_SETTING, nullptr, CarSettingPair(model, CarSettingType::Garage));
    }
    // A null stage is allowed and takes the figures away.
    static void ShowStage(const StageInfo* stage) {
        EventManager::emit(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, nullptr, stage);
    }
    // The figure's one shown body, or null.
    static const GameObject* ShownBody(const EnemyController* figure) {
        const GameObject* shown = nullptr;
        for (const EnemyBodyController* body : figure->bodyControllers) {
            if (!body->gameObject()->ActiveSelf()) continue;
            // The check sits in the helper, so merely calling it proves that a figure shows at
            // most one body.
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
    // Only the length matters, so abs keeps the check free of which way the stand's axes point.
    EXPECT_NEAR(std::abs(OnScreen(stage.TransformPoint({100, 0, 0})).x - origin.x), 100, 0.5f);
    EXPECT_NEAR(std::abs(OnScreen(stage.TransformPoint({0, 100, 0})).y - origin.y), 100, 0.5f);

    // A new place with the same rotation; one frame must be enough for the stand to catch up.
    camera->transform().SetPosition({-40, 30, 12});
    Frame();
    EXPECT_NEAR(OnScreen(stage.Position()).x, 640, 0.5f) << "follows the camera each frame";
    // A stand hidden meanwhile takes its place again as soon as it shows.
    ShowStage(TableManager::StageInfoTable().GetInfoToIndex(0).get());
    // No frame has run since ShowStage, so the stand must take its place at the moment it is shown
    // and not one frame late.
    EXPECT_NEAR(OnScreen(links.zombieStage->transform().Position()).y, 360, 0.5f);
}

TEST_F(ShowcaseTest, ShowsTheNamedCarOnlyWhileTheCarSideIsUp) {
    CarShowControl* show = links.carShowControl;
    ASSERT_TRUE(show);
    // The screen and the links have to name the same control.
    EXPECT_EQ(screens.object->carShowControl, show);
    // One model per car model of the table, named like it.
    for (const auto& car : TableManager::CarInfoTable().GetArray()) {
        // Counting, not finding, catches a model built twice as well as a missing one.
        const auto named = std::count_if(show->cars.begin(), show->cars.end(),
                                         [&](const GameObject* m) { return m->Name() == car->carPrefab; });
        EXPECT_EQ(named, 1) << car->carPrefab;
    }
    // The last model, so a stand that simply showed its first one would fail.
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
        // The true also searches inactive children: a body that is not shown at the moment must
        // not carry game parts either.
        EXPECT_FALSE(obj->GetComponentInChildren<Collider>(true)) << figure->Name();
        EXPECT_FALSE(obj->GetComponentInChildren<Rigidbody>(true)) << figure->Name();
        EXPECT_FALSE(obj->GetComponentInChildren<NavMeshAgent>(true)) << figure->Name();
        EXPECT_FALSE(obj->GetComponentInChildren<EnemyMovement>(true)) << figure->Name();
        EXPECT_FALSE(figure->bodyControllers.empty());
    }
    const auto stage = TableManager::StageInfoTable().GetInfoToIndex(0);
    const auto spawn = TableManager::SpawnInfoTable().GetInfo(stage->spawnKey);
    // Follows the tables from a stat key to its enemy key and on to the body prefab, whose name
    // the shown body carries.
    const auto bodyOf = [](const std::string& statKey) {
        const auto stat = TableManager::EnemyStatInfoTable().GetInfo(statKey);
        return TableManager::EnemyInfoTable().GetInfo(stat->enemyKey)->bodyPrefab;
    };
    ShowStage(stage.get());
    const GameObject* shown = ShownBody(links.zombieFigures[0]);
    ASSERT_TRUE(shown);
    // Figure 0 wears the stage's default kind and figure 5 its boss. The assert below makes sure
    // that this stage has a boss in the stat table.
    EXPECT_EQ(shown->Name(), bodyOf(spawn->defaultZKey));
    ASSERT_TRUE(TableManager::EnemyStatInfoTable().IsExist(spawn->bossKey));
    EXPECT_TRUE(links.zombieFigures[5]->gameObject()->ActiveSelf());
    ASSERT_TRUE(ShownBody(links.zombieFigures[5]));
    EXPECT_EQ(ShownBody(links.zombieFigures[5])->Name(), bodyOf(spawn->bossKey));

    // Dressing them again is a new look, not a second body beside the first.
    ShowStage(TableManager::StageInfoTable().GetInfoToIndex(TableManager::StageInfoTable().GetLength() - 1).get());
    // Called only for the check inside ShownBody: after a change of stage, no figure may show two
    // bodies.
    for (EnemyController* figure : links.zombieFigures)
        if (figure->gameObject()->ActiveSelf()) ShownBody(figure);
    ShowStage(nullptr);
    EXPECT_FALSE(links.zombieFigures[0]->gameObject()->ActiveInHierarchy()) << "no stage: no figures";
}

// Left and right screen edge of everything drawn of the shown stand car.
std::pair<float, float> CarSpan(const CarShowControl& show, const Camera& view) {
    // The bounds start crossed, so when nothing is drawn lo stays above hi and the caller's
    // ASSERT_LT(lo, hi) fails.
    float lo = 1e9f, hi = -1e9f;
    for (const GameObject* model : show.cars) {
        if (!model->ActiveInHierarchy()) continue;
        std::vector<MeshRenderer*> meshes;
        model->GetComponentsInChildren(meshes);
        for (const MeshRenderer* mesh : meshes) {
            // A renderer without a mesh draws nothing and must not widen the span.
            if (!mesh->SharedMesh()) continue;
            const Mat4 world = mesh->WorldMatrix();
            // Every vertex is projected, because perspective makes the outermost point on screen
            // depend on depth as well as on width.
            for (const Vertex& v : mesh->SharedMesh()->vertices) {
                const float x = view.WorldToScreen(world.TransformPoint(v.position)).x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    return {lo, hi};
}

TEST_F(ShowcaseTest, TheGarageCarTurnsBetweenItsArrowsOnEveryWindow) {
    GUIManager::Show("Garage");
    Seconds(1.5);
    const GameObject* prevObj = GameObject::Find("PrevCarButton");
    const GameObject* nextObj = GameObject::Find("NextCarButton");
    CarShowControl* show = links.carShowControl;
    ASSERT_TRUE(prevObj && nextObj && show);
    const Widget* prev = prevObj->GetComponent<Widget>();
    const Widget* next = nextObj->GetComponent<Widget>();
    // Two 16:9 windows of different size, a 4:3 one and a very wide one, as the buttons and the
    // car each have to adapt to the window.
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        UiSystem::SetScreenSize(window);
        // The widgets and the input hold the window size separately. Layout runs before the button
        // edges are read, or they would still belong to the last window.
        Input::SetScreenSize(int(window.x), int(window.y));
        Frame();
        UiSystem::Layout();
        // The room for the car reaches from the right edge of the previous button to the left edge
        // of the next one.
        const float left = prev->ScreenRect().x + prev->ScreenRect().width;
        const float right = next->ScreenRect().x;
        const Camera view = camera->ToCamera(window.x, window.y);
        for (const GameObject* model : show->cars) {
            ShowCar(model->Name());
            // Gives the newly shown model time to settle before it is measured.
            Seconds(1.5);
            for (float yaw = 0; yaw < 360; yaw += 15) {
                // Sets the turn by hand and measures with no frame in between, so nothing can move
                // the model away from this angle. Steps of 15 degrees make 24 views of a full
                // turn.
                show->transform().SetLocalEulerAngles({0, yaw, 0});
                const auto [lo, hi] = CarSpan(*show, view);
                ASSERT_LT(lo, hi) << model->Name() << " is drawn";
                EXPECT_GT(lo, left) << model->Name() << " at " << yaw << " on " << window.x << "x" << window.y;
                EXPECT_LT(hi, right) << model->Name() << " at " << yaw << " on " << window.x << "x" << window.y;
                // Centred: as much room on either side, give or take the perspective.
                EXPECT_NEAR(lo - left, right - hi, 0.25f * (right - left)) << model->Name() << " at " << yaw;
            }
        }
    }
}

TEST_F(ShowcaseTest, OnlyTheStandCarShowsWhileTheStandIsUp) {
    // A world car as the car controller holds it: a body, a turret, a part that is hidden
    // for reasons of its own, and its hp bar.
    GameObject* controlObj = GameObject::Create("CarController");
    auto* control = controlObj->AddComponent<CarController>();
    const auto makeCar = [controlObj](const std::string& name) {
        GameObject* obj = GameObject::Create(name, &controlObj->transform());
        Car* car = obj->AddComponent<Car>();
        car->carHealth = obj->AddComponent<CarHealth>();
        car->bodyRenderer = obj->AddComponent<MeshRenderer>();
        GameObject::Create("TowerHead", &obj->transform())->AddComponent<MeshRenderer>();
        // Hidden before the stand ever comes up, so putting the car back must restore what each
        // part was and not simply switch everything on.
        GameObject::Create("Wreck", &obj->transform())->AddComponent<MeshRenderer>()->visible = false;
        return car;
    };
    Car* car = makeCar("WorldCar");
    Car* other = makeCar("OtherCar");
    other->gameObject()->SetActive(false);
    control->curCar = car;
    // The stand goes down first, so the look asserted below is that of a car nobody has hidden.
    GUIManager::Hide("Object");
    Frame();
    struct Look {
        bool body, turret, wreck, bar;
        // The defaulted comparison lets EXPECT_EQ compare all four parts at once.
        bool operator==(const Look&) const = default;
    };
    // The hp bar is judged by its canvas being enabled. The search includes inactive children, so
    // the bar is found while it is hidden too.
    const auto look = [](const Car* c) {
        const Transform& t = c->transform();
        return Look{c->bodyRenderer->visible, t.Find("TowerHead")->gameObject()->GetComponent<MeshRenderer>()->visible,
                    t.Find("Wreck")->gameObject()->GetComponent<MeshRenderer>()->visible,
                    c->gameObject()->GetComponentInChildren<Canvas>(true)->Enabled()};
    };
    const Look whole{true, true, false, true};
    const Look hidden{false, false, false, false};
    ASSERT_EQ(look(car), whole);

    const std::string model = links.carShowControl->cars.front()->Name();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool standUp;
    };
    // The steps build on each other: each starts from the screens the one before left. The Object
    // screen is still on in the zombie step, yet the world car is back, so it is the stand car
    // that decides and not the screen.
    const std::vector<Step> steps = {
        {"garage", [] { GUIManager::Show("Garage"); }, true},
        {"back to the menu", [] { GUIManager::Show("OutGame"); }, false},
        {"garage again", [] { GUIManager::Show("Garage"); }, true},
        {"skills, the stand still up", [model] {
             GUIManager::Show("Skill");
             EventManager::emit(EVENT_TYPE::CAR_SETTING, nullptr, CarSettingPair(model, CarSettingType::Skill));
         }, true},
        {"map select's zombies", [] { ShowStage(TableManager::StageInfoTable().GetInfoToIndex(0).get()); }, false},
        {"the result's car", [model] {
             EventManager::emit(EVENT_TYPE::CAR_SETTING, nullptr, CarSettingPair(model, CarSettingType::EndGame));
         }, true},
        {"a run, the screen gone", [] { GUIManager::Hide("Object"); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        // Hiding and restoring may take until the next frame, so the look is read only after one.
        Frame();
        EXPECT_EQ(look(car), step.standUp ? hidden : whole) << step.what;
    }

    // The car swapped while the stand shows is hidden too, and both come back whole.
    GUIManager::Show("Garage");
    Frame();
    // The swap happens with the stand up: the new car was never seen by the hiding that began with
    // the garage, and the old one goes inactive while hidden.
    other->gameObject()->SetActive(true);
    car->gameObject()->SetActive(false);
    control->curCar = other;
    Frame();
    EXPECT_EQ(look(other), hidden);
    GUIManager::Show("OutGame");
    Frame();
    EXPECT_EQ(look(other), whole);
    // This car is inactive now, but its parts must be visible again, or it would come back undrawn
    // at the next swap.
    EXPECT_EQ(look(car), whole);
}

TEST(ShowcaseStageTest, PosesOfTheCarStandComeFromItsSection) {
    // Makes the poses come from a fresh read and not from data an earlier test left in the cache.
    SceneData::ClearCache();
    const StandPose garage = ShowcaseStage::PoseFor("CarStand", CarSettingType::Garage);
    EXPECT_GT(garage.offset.x, 0) << "right of centre, between the garage's arrows";
    EXPECT_LT(garage.scale, 1.0f);
    // A screen without its own pose keeps the stand's.
    const StandPose skill = ShowcaseStage::PoseFor("CarStand", CarSettingType::Skill);
    // The stand's own pose has scale 1 and no sideways shift, so the garage's values have not
    // leaked into it.
    EXPECT_EQ(skill.scale, 1.0f);
    EXPECT_EQ(skill.offset.x, 0);
}

// Each field is judged alone: a bad offset leaves {7, 8, 9} from the stand, while the 0.5 scale
// beside it is still taken. A missing scale is 1 and a missing fit 0. A pose that is no object,
// such as 12, gives way as a whole.
TEST(ShowcaseStageTest, AMalformedPoseKeepsTheDefaultsAndNamesTheField) {
    struct Case {
        const char* garage;
        StandPose expected;
        const char* warning;  // null: none
    };
    const Case cases[] = {
        {R"({"offset": [100, -20, 0], "scale": 0.5, "fit": 180})", {{100, -20, 0}, 0.5f, 180}, nullptr},
        {R"({"scale": 0.5})", {{7, 8, 9}, 0.5f, 0}, nullptr},
        {R"(12)", {{7, 8, 9}, 1, 0}, "CarStand.Garage: needs an object"},
        {R"({"offset": "left", "scale": 0.5})", {{7, 8, 9}, 0.5f, 0}, "CarStand.Garage.offset: needs [x, y, z]"},
        {R"({"scale": 0})", {{7, 8, 9}, 1, 0}, "CarStand.Garage.scale: needs a number above 0"},
        {R"({"fit": "wide"})", {{7, 8, 9}, 1, 0}, "CarStand.Garage.fit: needs a number above 0"},
    };
    for (const Case& c : cases) {
        // Prints the case's text with a failure, since the checks below do not name it.
        SCOPED_TRACE(c.garage);
        // The case becomes the value of Garage inside a complete section. The file name is only a
        // label here, and the warnings begin with it.
        const SceneData data = SceneData::FromText(
            "Showcase.json", std::string(R"({"CarStand": {"offset": [7, 8, 9], "Garage": )") + c.garage + "}}");
        // Starts after the text has been parsed, so what it catches comes from reading the pose.
        LogCapture log;
        const StandPose pose = ShowcaseStage::PoseFor(data, "CarStand", CarSettingType::Garage);
        EXPECT_EQ(pose.offset, c.expected.offset);
        EXPECT_FLOAT_EQ(pose.scale, c.expected.scale);
        EXPECT_FLOAT_EQ(pose.fit, c.expected.fit);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Showcase.json: ") + c.warning));
        } else {
            // Leaving a field out is no mistake: the case with only a scale must not warn.
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        }
        // Screens without a pose of their own are not touched by a broken one.
        EXPECT_EQ(ShowcaseStage::PoseFor(data, "CarStand", CarSettingType::Skill).offset, (Vec3{7, 8, 9}));
    }
}

// The view height is 2 * distance * tan(fov / 2), so 90 degrees at distance 10 gives 20, and one
// unit is 20 / 720, about 0.0278.
TEST(ShowcaseStageTest, OneReferenceUnitIsTheViewHeightOverSevenHundredTwenty) {
    // 90 degrees: the view at distance 10 is 20 high.
    EXPECT_NEAR(ShowcaseStage::UnitScale(90, 10), 20.0f / 720.0f, 1e-6f);
    // The scale grows in step with the distance: twice as far is twice as large, so the size on
    // screen stays the same.
    EXPECT_NEAR(ShowcaseStage::UnitScale(50, 24), 2 * ShowcaseStage::UnitScale(50, 12), 1e-6f);
    // The menus fit the whole reference screen in the window: wider windows keep the
    // height, a 4:3 one lets the width decide.
    const struct {
        Vec2 window;
        float pixelsPerUnit;
    } windows[] = {{{1920, 1080}, 1.5f}, {{2560, 1080}, 1.5f}, {{1024, 768}, 0.8f}};
    // The pixels per unit are the smaller of width / 1280 and height / 720. For 2560x1080 that is
    // the smaller of 2 and 1.5, so 1.5; for 1024x768 the smaller of 0.8 and about 1.07, so 0.8.
    for (const auto& w : windows) {
        // The window's pixels share the view height of 20. At 1080 high, 20 / 1080 * 1.5 is 20 /
        // 720 again; at 768 high, 20 / 768 * 0.8 is about 0.0208, so the stand shrinks along with
        // the menus.
        const float worldPerPixel = 20.0f / w.window.y;
        EXPECT_NEAR(ShowcaseStage::UnitScale(90, 10, w.window), worldPerPixel * w.pixelsPerUnit, 1e-6f)
            << w.window.x << "x" << w.window.y;
    }
}

}  // namespace
}  // namespace wm::test

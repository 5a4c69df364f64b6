/*
 * Checks how the controller turns a car key into an active model, and how it reacts to run start
 * and level-up. A key leads through the table record to a model name, and that name to a copy made
 * from a template. The recorder catches what the controller announces, so tests can check both the
 * car's state and the order of events.
 */
#include "vehicle/CarController.h"

#include "VehicleFixture.h"
#include "data/CarInfoTable.h"
#include "platform/engine/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "vehicle/Car.h"
#include "vehicle/CarModels.h"
#include "vehicle/CarParticle.h"

namespace wm::test {
namespace {

class CarControllerTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The last number of each row comes back as the car's starting curHp. The controller gets
        // only a raw pointer, so the fixture must keep the table alive while the controller uses
        // it.
        table = std::make_unique<CarInfoTable>(
            std::vector<CarTableData>{CarRow("C001", "Rustler", 100), CarRow("C002", "Hornet", 80),
                                      CarRow("C003", "Ghost", 80)},
            nullptr);
        CarModels::RegisterTemplates(*table);
        Templates::Unregister(CarModels::TemplatePath("Ghost"));  // a record whose model is missing
        // Created inactive so that the table, template paths and particle are all in place when
        // the controller wakes.
        GameObject* obj = GameObject::Create("CarController", nullptr, false);
        controller = obj->AddComponent<CarController>();
        controller->carTable = table.get();
        controller->cars = {CarModels::TemplatePath("Rustler"), CarModels::TemplatePath("Hornet")};
        GameObject* fx = GameObject::Create("LevelUp", &obj->transform());
        controller->levelUpParticle = fx->AddComponent<CarParticle>();
        controller->levelUpParticle->SetSettings(CarParticle::LevelUpSettings());
        obj->SetActive(true);
        Engine::StepFrames(1);
        recorder->Listen({EVENT_TYPE::OUTGAME_SELECTCAR, EVENT_TYPE::INGAME_SKILLSELECTACTIVE,
                          EVENT_TYPE::INGAME_HPCHANGE});
    }

    std::unique_ptr<CarInfoTable> table;
    CarController* controller = nullptr;
};

TEST_F(CarControllerTest, CopiesEveryTemplateInactive) {
    // Two copies for three records: Ghost is in the table but not in the controller's list.
    ASSERT_EQ(controller->carDic.size(), 2u);
    for (const auto& [name, obj] : controller->carDic) EXPECT_FALSE(obj->ActiveSelf()) << name;
}

TEST_F(CarControllerTest, SelectCarActivatesItsModelAndAnnouncesIt) {
    Transform* t = controller->SelectCar("C002");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(controller->CurCar()->CarName(), "Hornet");
    EXPECT_TRUE(t->gameObject()->ActiveSelf());
    EXPECT_EQ(GameManager::CurCarKey(), "C002");
    EXPECT_FLOAT_EQ(controller->CurCar()->curHp, 80);
    ASSERT_EQ(recorder->Count(EVENT_TYPE::OUTGAME_SELECTCAR), 1);
    // HP changes are recorded too, so back() holds the transform only if the selection is
    // announced after them.
    EXPECT_EQ(std::any_cast<Transform*>(recorder->events.back().param), t);

    controller->SelectCar("C001");
    // Switching must both hide the old model and take away its car info, leaving one car in play.
    EXPECT_FALSE(t->gameObject()->ActiveSelf());
    EXPECT_EQ(controller->carDic["Hornet"]->GetComponent<Car>()->GetCarInfo(), nullptr);
}

TEST_F(CarControllerTest, UnknownKeyOrMissingModelKeepsTheCurrentCar) {
    controller->SelectCar("C001");
    Car* current = controller->CurCar();
    // C999 has no record, while C003 has a record but no model. Both must fail before the current
    // car is released, or the player would be left without one.
    for (const char* key : {"C999", "C003"}) {
        EXPECT_EQ(controller->SelectCar(key), nullptr) << key;
        EXPECT_EQ(controller->CurCar(), current) << key;
        EXPECT_TRUE(current->gameObject()->ActiveSelf()) << key;
        EXPECT_NE(current->GetCarInfo(), nullptr) << key;
    }
    EXPECT_EQ(GameManager::CurCarKey(), "C001");
}

TEST_F(CarControllerTest, SelectingTheCurrentCarAgainStartsItAfresh) {
    controller->SelectCar("C001");
    controller->CurCar()->Hurt(30);
    // Choosing the same key is not skipped: the car is set up again, so 100 - 30 = 70 goes back to
    // 100.
    controller->SelectCar("C001");
    EXPECT_FLOAT_EQ(controller->CurCar()->curHp, 100);
}

TEST_F(CarControllerTest, RunStartReinitialisesAndTheCarGoesToTheOrigin) {
    controller->SelectCar("C001");
    controller->CurCar()->Hurt(30);
    controller->CurCar()->transform().SetPosition({5, 0, 7});
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    // Health comes back through the event, whereas the move to the origin is asked for by a direct
    // call.
    controller->ResetCarPosition();
    EXPECT_FLOAT_EQ(controller->CurCar()->curHp, 100);
    EXPECT_EQ(controller->CurCar()->transform().Position(), Vec3());
}

TEST_F(CarControllerTest, SkillChoiceOpensOnlyWhenTheLevelUpSparkleEnds) {
    controller->SelectCar("C001");
    EventManager::emit(EVENT_TYPE::INGAME_LEVELUP, nullptr);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_SKILLSELECTACTIVE), 0);
    // A few frames in, the sparkle is still running, so the choice must stay closed.
    Engine::StepFrames(5);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_SKILLSELECTACTIVE), 0);
    Engine::StepGameSeconds(3);
    // Exactly one event, carrying true, may follow the end of the effect; a repeat would open the
    // choice twice for one level.
    ASSERT_EQ(recorder->Count(EVENT_TYPE::INGAME_SKILLSELECTACTIVE), 1);
    EXPECT_TRUE(std::any_cast<bool>(recorder->events.back().param));
}

}  // namespace
}  // namespace wm::test

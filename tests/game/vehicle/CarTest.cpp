/*
 * Checks how a car takes damage, dies, heals and is set up again, and which events it raises on
 * the way. SetUp wires a car with its bar, movement and a child body by hand, then initialises it
 * from a record with 100 hp. Hits enter through the car or its body, and the recorder keeps the
 * resulting events in order, so the tests read payloads by their index in that list.
 */
#include "vehicle/Car.h"

#include "VehicleFixture.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/CarHealth.h"
#include "vehicle/CarMovement.h"
#include "world/CarBody.h"

namespace wm::test {
namespace {

class CarTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        info = std::make_unique<CarInfo>(CarRow("C001", "Rustler", 100));
        GameObject* obj = GameObject::Create("Rustler");
        car = obj->AddComponent<Car>();
        car->carName = "Rustler";
        car->carHealth = obj->AddComponent<CarHealth>();
        car->carMovement = obj->AddComponent<CarMovement>();
        // The body is a separate child object, so a hit on it has to be passed on to the car
        // above.
        GameObject* bodyObj = GameObject::Create("Body", &obj->transform());
        car->carBody = bodyObj->AddComponent<CarBody>();
        car->bodyRenderer = bodyObj->AddComponent<MeshRenderer>();
        car->PlayerInit(info.get(), [this] { ++hurtCalls; });
        // Listening starts after PlayerInit, so nothing raised during initialisation can shift the
        // indexes that the tests use.
        recorder->Listen({EVENT_TYPE::VFX_SHOWVFX, EVENT_TYPE::INGMAE_FLOATTEXT, EVENT_TYPE::INGAME_HPCHANGE,
                          EVENT_TYPE::INGAME_CARDEAD, EVENT_TYPE::INGAME_STAGECLEAR});
    }

    std::unique_ptr<CarInfo> info;
    Car* car = nullptr;
    int hurtCalls = 0;
};

TEST_F(CarTest, HitReachesTheCarThroughItsBodyAndReportsInOrder) {
    car->carBody->Hurt(12.5f);
    EXPECT_FLOAT_EQ(car->curHp, 87.5f);
    EXPECT_EQ(hurtCalls, 1);
    EXPECT_EQ(recorder->Types(), (std::vector<EVENT_TYPE>{EVENT_TYPE::VFX_SHOWVFX, EVENT_TYPE::INGMAE_FLOATTEXT,
                                                          EVENT_TYPE::INGAME_HPCHANGE}));
    const auto& text = std::any_cast<const FloatingDamageData&>(recorder->events[1].param);
    EXPECT_EQ(text.text, "-12.5");
    EXPECT_EQ(text.size, 50);
    EXPECT_EQ(text.color, Color::Red());
    EXPECT_FLOAT_EQ(text.worldPos.y, 1.0f);
    const auto& hp = std::any_cast<const HpData&>(recorder->events[2].param);
    EXPECT_FLOAT_EQ(hp.hp, 87.5f);
    EXPECT_FLOAT_EQ(hp.maxHp, 100);
}

TEST_F(CarTest, WholeDamageIsWrittenWithoutDecimals) {
    car->Hurt(12);
    const auto& text = std::any_cast<const FloatingDamageData&>(recorder->events[1].param);
    EXPECT_EQ(text.text, "-12");
}

TEST_F(CarTest, HitLeavingLessThanOneKillsOnceAndLosesTheStage) {
    // This leaves 100 - 99.5 = 0.5 hp, which is under one and so counts as dead, with hp set to
    // exactly 0. The death and stage events come before the damage text and the hp change, hence
    // the indexes below.
    car->Hurt(99.5f);
    EXPECT_TRUE(car->isdead);
    EXPECT_EQ(car->curHp, 0);
    EXPECT_EQ(recorder->Types(),
              (std::vector<EVENT_TYPE>{EVENT_TYPE::VFX_SHOWVFX, EVENT_TYPE::INGAME_CARDEAD,
                                       EVENT_TYPE::INGAME_STAGECLEAR, EVENT_TYPE::INGMAE_FLOATTEXT,
                                       EVENT_TYPE::INGAME_HPCHANGE}));
    // False in the stage event means that the stage was lost.
    EXPECT_FALSE(std::any_cast<bool>(recorder->events[2].param));
    EXPECT_EQ(std::any_cast<Car*>(recorder->events[1].param), car);
    EXPECT_EQ(std::any_cast<const HpData&>(recorder->events[4].param).hp, 0);

    // Other enemies striking in the same frame change nothing.
    recorder->events.clear();
    car->Hurt(10);
    car->carBody->Hurt(10);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(car->curHp, 0);
}

TEST_F(CarTest, DeathAfterTheStageEndedRaisesNoEvents) {
    // With the stage already over, the car still dies and reports its hp, but must not end the
    // stage a second time.
    GameManager::SetGameState(GameState::InGameEnd);
    car->Hurt(150);
    EXPECT_TRUE(car->isdead);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_CARDEAD), 0);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_STAGECLEAR), 0);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_HPCHANGE), 1);
}

TEST_F(CarTest, ReinitialisingRevivesTheCar) {
    car->Hurt(150);
    // The empty hurt callback replaces the counting one, so the next hit also shows that a car
    // without a callback can be hurt.
    car->PlayerInit(info.get(), {});
    EXPECT_FALSE(car->isdead);
    EXPECT_FLOAT_EQ(car->curHp, 100);
    car->Hurt(10);
    EXPECT_FLOAT_EQ(car->curHp, 90);
}

TEST_F(CarTest, HealDoesNothingAtFullAndIsNotCappedBelowIt) {
    car->Heal(0.5f);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_HPCHANGE), 0);
    car->Hurt(10);
    car->Heal(0.5f);
    // Heal takes a share of the maximum, so 90 + 0.5 x 100 = 140. Only a car already at full hp is
    // refused.
    EXPECT_FLOAT_EQ(car->curHp, 140);
}

TEST_F(CarTest, HitFlashesRedAndReturnsToWhite) {
    car->Hurt(10);
    Engine::StepFrames(1);
    EXPECT_EQ(car->bodyRenderer->tint, Color::Red());
    Engine::StepGameSeconds(0.2);
    EXPECT_EQ(car->bodyRenderer->tint, Color::White());
}

TEST_F(CarTest, HpBarFollowsTheHitFraction) {
    car->Hurt(25);
    // Long enough for the slower trailing bar to settle as well.
    Engine::StepGameSeconds(1.2);
    EXPECT_NEAR(car->carHealth->m_Slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(car->carHealth->m_effectSlider->Value(), 0.75f, 1e-4f);
}

TEST_F(CarTest, DeInitReleasesTheRecord) {
    car->DeInit();
    EXPECT_EQ(car->GetCarInfo(), nullptr);
    EXPECT_EQ(car->curHp, 0);
}

}  // namespace
}  // namespace wm::test

/*
 * Follows one rival car through its run: stats, driving, damage, death, name bar and the credit
 * for its kills. StartRun draws a table record for the car, and the cases compare the car with
 * that record and with the player's current car, whose stats the record multiplies. Damage comes
 * in through the shown body or directly through Hurt, and a death is followed until the car is put
 * away. Several cases start a second run with the same car, because whatever a run changes has to
 * be restored for the next.
 */
#include "game/rivals/RivalFixture.h"

#include "data/CarInfo.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "presentation/OverlayHealthBar.h"
#include "skills/Weapon.h"
#include "vehicle/CarParticle.h"
#include "vehicle/WeaponAutoAttack.h"
#include "world/CarBody.h"

namespace wm::test {
namespace {

// Ignores height, since destinations and car positions are compared on the ground only.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Looks up the player's current car at each call, so the result follows a change of car key.
float PlayerStat(CarStatType type) {
    return TableManager::CarInfoTable().GetInfo(GameManager::CurCarKey())->GetStat(type);
}

// Each record value is a factor and not an absolute number: a car with 200 hit points and a record
// value of 1.5 would give a rival 300.
TEST_F(RivalTest, StatsAreThePlayersCarStatsTimesTheRecord) {
    MakeRivals(1, {{10, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    ASSERT_TRUE(ai->aiInfo);
    const AIInfo& rec = *ai->aiInfo;
    EXPECT_FLOAT_EQ(ai->Hp, PlayerStat(CarStatType::Hp) * rec.hp);
    EXPECT_FLOAT_EQ(ai->curHp, ai->Hp);
    EXPECT_FLOAT_EQ(ai->m_Speed, PlayerStat(CarStatType::Mspd) * rec.moveSpd);
    EXPECT_FLOAT_EQ(ai->navAgent->Speed(), ai->m_Speed);
    EXPECT_FLOAT_EQ(ai->weapon->damage, PlayerStat(CarStatType::Atk) * rec.atk);
    EXPECT_FLOAT_EQ(ai->weapon->attackRate, PlayerStat(CarStatType::Aspd) * rec.atkSpd);
    EXPECT_EQ(ai->weapon->KillTag(), rec.name);
    EXPECT_EQ(ai->weapon->curCar, ai);
    ASSERT_TRUE(ai->ShownBody());
    EXPECT_EQ(ai->ShownBody()->key, rec.carkey);
    for (CarBody* body : ai->carBodys) {
        EXPECT_EQ(body->Body->ActiveSelf(), body == ai->ShownBody()) << body->key;
        // Only the shown body may carry a hurt callback; one left on a hidden model would let hits
        // on it reach the car.
        EXPECT_EQ(static_cast<bool>(body->hurtCallback), body == ai->ShownBody()) << body->key;
    }
    EXPECT_EQ(ai->autoAttack->weaponTrans, ai->ShownBody()->towerHead);
}

// Dividing the rival's hit points by its record's factor leaves the player's share, so the two
// runs can be compared whatever record is drawn.
TEST_F(RivalTest, AStrongerPlayerCarMakesStrongerRivals) {
    MakeRivals(1, {{10, 0, 0}});
    const auto& cars = TableManager::CarInfoTable();
    std::string strongest = cars.GetInfoToIndex(0)->id;
    for (const auto& car : cars.GetArray())
        if (car->GetStat(CarStatType::Hp) > cars.GetInfo(strongest)->GetStat(CarStatType::Hp)) strongest = car->id;
    // The comparison needs two different cars; if the current one were already the strongest, both
    // runs would give the same value.
    ASSERT_NE(strongest, GameManager::CurCarKey()) << "the shipped cars differ in hit points";

    Random::Seed(3);
    StartRun();
    const float weak = Rival(0)->Hp / Rival(0)->aiInfo->hp;
    GameManager::SetCurCarKey(strongest);
    // The same seed before each start makes both runs draw from the same random sequence.
    Random::Seed(3);
    StartRun();
    const float strong = Rival(0)->Hp / Rival(0)->aiInfo->hp;
    EXPECT_GT(strong, weak);
    EXPECT_FLOAT_EQ(strong, cars.GetInfo(strongest)->GetStat(CarStatType::Hp));
}

TEST_F(RivalTest, BacksAwayFromTheNearestZombie) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    // The car faces +z with the near zombie 4 units ahead, so the way back from it is -z, and the
    // destination is expected 5 units behind.
    ai->transform().SetRotation(Quat::Identity());
    const Vec3 here = ai->transform().Position();
    MakeEnemy("M1_Walker", here + Vec3{0, 0, 4});
    MakeEnemy("M1_Walker", here + Vec3{0, 0, 12});  // farther: not the one to flee
    Engine::StepVirtual();  // the zombies' colliders join the physics world

    // Called directly, so the result does not depend on when the repeating search comes round.
    ai->FindTarget();
    ASSERT_NE(ai->shortestZombie, nullptr);
    EXPECT_LT(Flat(ai->shortestZombie->Position(), here + Vec3{0, 0, 4}), 0.5f);
    EXPECT_LT(Flat(ai->navAgent->Destination(), here + Vec3{0, 0, -5}), 0.6f);
}

// The zombie at 25 units proves that the radius counts: a wider search would make the car flee
// instead of wander. The second destination only has to differ by more than half a unit, as the
// direction is drawn at random.
TEST_F(RivalTest, WandersThirtyUnitsAwayWhenNoZombieIsInRangeAndPicksAgainEveryHalfSecond) {
    MakeRivals(1, {{0, 0, 0}});
    MakeEnemy("M1_Walker", {0, 0, 25});  // beyond the search radius of 20
    StartRun();
    LivingAI* ai = Rival(0);
    EXPECT_EQ(ai->shortestZombie, nullptr);
    const Vec3 first = ai->navAgent->Destination();
    EXPECT_NEAR(Flat(first, ai->transform().Position()), 30.0f, 1.0f);

    Engine::StepGameSeconds(0.5);
    const Vec3 second = ai->navAgent->Destination();
    EXPECT_GT(Flat(first, second), 0.5f) << "a new wander point after 0.5 s";
}

// A point 500 units away lies far off the disc of radius 60, so no surface is found. TrySetTarget
// must then return false and leave the car its old destination rather than stop it.
TEST_F(RivalTest, WanderOffTheSurfaceKeepsThePreviousDestination) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    const Vec3 before = ai->navAgent->Destination();
    ai->minWanderDistance = ai->maxWanderDistance = 500;  // far past the disc's edge
    EXPECT_FALSE(ai->TrySetTarget());
    EXPECT_LT(Flat(ai->navAgent->Destination(), before), 1e-3f);
}

// The damage leaves 0.5 hit points, which is under 1, so the car dies and the rest is set to 0.
// The rigidbody's constraints are lifted so that the wreck can tumble, and must be back once the
// car is put away.
TEST_F(RivalTest, DeathExplodesFlingsTheCarUpAndPutsItAwayAfterThreeSeconds) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    const uint32_t template_constraints = ai->rigConstraints;
    ASSERT_NE(template_constraints, kConstraintsNone);

    ai->Hurt(ai->Hp - 0.5f);  // below one hit point counts as dead
    EXPECT_TRUE(ai->isdead);
    EXPECT_FLOAT_EQ(ai->curHp, 0);
    EXPECT_TRUE(ai->Explosion->gameObject()->ActiveSelf());
    EXPECT_FALSE(ai->navAgent->Enabled());
    EXPECT_FALSE(ai->IsInvoking(LivingAI::kFindTargetCall));
    EXPECT_FALSE(ai->autoAttack->Enabled()) << "a wreck does not shoot";
    EXPECT_FALSE(ai->weapon->IsInvoking());
    EXPECT_EQ(ai->m_rigidbody->Constraints(), kConstraintsNone);

    Engine::StepGameSeconds(0.3);
    EXPECT_GT(ai->transform().Position().y, 0.5f) << "flung up";
    // A second death must change nothing. The check below comes 3.1 s after the first one; had
    // this call restarted the 3 s wait, the car would still be there until 3.3 s.
    ai->Dead();
    ai->Hurt(10);
    EXPECT_EQ(ai->weapon->IsInvoking(), false);

    Engine::StepGameSeconds(2.8);
    EXPECT_FALSE(ai->gameObject()->ActiveSelf());
    EXPECT_EQ(ai->ShownBody(), nullptr);
    for (CarBody* body : ai->carBodys) EXPECT_FALSE(body->Body->ActiveSelf());
    EXPECT_EQ(ai->m_rigidbody->Constraints(), template_constraints);
}

// Each hidden body takes 1000 damage, and the car must survive it, since those bodies have no
// callback leading to it.
TEST_F(RivalTest, ZombieHitsReachTheCarOnlyThroughItsShownBody) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    const float full = ai->curHp;
    ai->ShownBody()->Hurt(10);
    EXPECT_FLOAT_EQ(ai->curHp, full - 10);
    EXPECT_FLOAT_EQ(ai->HpRate(), (full - 10) / full);
    for (CarBody* body : ai->carBodys)
        if (body != ai->ShownBody()) body->Hurt(1000);
    EXPECT_FALSE(ai->isdead);
}

// The bar is driven by the hit point rate: losing a quarter moves the slider to 0.75 and takes the
// fill colour from the gradient at that same rate.
TEST_F(RivalTest, NameBarCarriesTheRecordsNameAndFollowsTheHitPoints) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    OverlayHealthBar* bar = ai->healthBar;
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->nameText && bar->healthSlider && bar->fill);
    EXPECT_TRUE(bar->transform().IsChildOf(&ai->transform())) << "it goes away with the car";
    EXPECT_EQ(bar->nameText->text, ai->aiInfo->name);
    EXPECT_FLOAT_EQ(bar->healthSlider->Value(), 1);

    ai->ShownBody()->Hurt(ai->Hp * 0.25f);
    EXPECT_NEAR(bar->healthSlider->Value(), 0.75f, 1e-5f);
    EXPECT_EQ(bar->fill->color, bar->gradient.Evaluate(ai->HpRate()));
    ai->Hurt(1e6f);
    EXPECT_FLOAT_EQ(bar->healthSlider->Value(), 0) << "overkill empties the bar, never below";

    // The next run draws a record again and starts the bar full under its name.
    EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, nullptr, false);
    StartRun();
    EXPECT_FLOAT_EQ(bar->healthSlider->Value(), 1);
    EXPECT_EQ(bar->nameText->text, ai->aiInfo->name);
}

// The run ends 0.5 s into the 3 s the wreck would normally take. Putting the car away must then do
// the same clean-up at once, or the next run would start with free constraints, a disabled agent
// and a visible explosion.
TEST_F(RivalTest, AKilledCarRacesAgainNextRunEvenIfTheRunEndedMidExplosion) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    const uint32_t template_constraints = ai->rigConstraints;
    ai->Hurt(1e6f);
    Engine::StepGameSeconds(0.5);
    EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, nullptr, false);
    EXPECT_EQ(ai->m_rigidbody->Constraints(), template_constraints) << "put away as a finished wreck";

    StartRun();
    EXPECT_TRUE(ai->gameObject()->ActiveSelf());
    EXPECT_TRUE(ai->IsAlive());
    EXPECT_FLOAT_EQ(ai->curHp, ai->Hp);
    EXPECT_TRUE(ai->navAgent->Enabled());
    EXPECT_TRUE(ai->autoAttack->Enabled());
    EXPECT_FALSE(ai->Explosion->gameObject()->ActiveSelf());
    EXPECT_EQ(ai->m_rigidbody->Constraints(), template_constraints);
    // A second death shows that the dead flag was really cleared, as a car still marked dead would
    // ignore the hit.
    ai->Hurt(1e6f);
    EXPECT_TRUE(ai->isdead) << "and can be killed again";
}

// Each bonus is taken from m_Speed, which stays unchanged. After 0.5 and then 0.2 the factor is
// 1.2; building on the current speed would give 1.5 * 1.2 = 1.8.
TEST_F(RivalTest, SpeedUpAddsToTheRunsBaseSpeedAndDeInitRestoresIt) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    ai->SpeedUp(0.5f);
    EXPECT_FLOAT_EQ(ai->navAgent->Speed(), ai->m_Speed * 1.5f);
    ai->SpeedUp(0.2f);
    EXPECT_FLOAT_EQ(ai->navAgent->Speed(), ai->m_Speed * 1.2f) << "not compounded";
    ai->DeInit();
    EXPECT_FLOAT_EQ(ai->navAgent->Speed(), ai->m_Speed);
}

// An unknown key falls back to the first model, so the car does not race invisibly, and the
// warning names the table row to correct. An empty key is a different case: it hides every model.
TEST_F(RivalTest, UnknownCarModelIsNamedAndTheFirstModelShown) {
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    LogCapture log;
    ai->SetBody("NoSuchCar");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AiTable row " + ai->aiInfo->id));
    EXPECT_TRUE(log.Contains("NoSuchCar"));
    EXPECT_EQ(ai->ShownBody(), ai->carBodys.front());
    ai->SetBody("");
    EXPECT_EQ(ai->ShownBody(), nullptr);
    for (CarBody* body : ai->carBodys) EXPECT_FALSE(body->Body->ActiveSelf());
}

// The car's own search and weapon do the work here; the case only places a zombie 8 units away and
// waits for the kill, at most 500 frames or 10 s.
TEST_F(RivalTest, ZombieKilledByARivalsBulletIsCreditedToTheRivalsName) {
    events->Listen({EVENT_TYPE::INGAME_KILLENEMY, EVENT_TYPE::INGAME_ADDGOLD});
    MakeRivals(1, {{0, 0, 0}});
    StartRun();
    LivingAI* ai = Rival(0);
    MakeEnemy("M1_Walker", ai->transform().Position() + Vec3{8, 0, 0});
    for (int i = 0; i < 500 && events->Count(EVENT_TYPE::INGAME_KILLENEMY) == 0; ++i) Engine::StepVirtual();
    // The kill event carries the weapon's kill tag, which is the record's name, and this is how a
    // rival's kill is told from the player's.
    const auto tags = events->Payloads<std::string>(EVENT_TYPE::INGAME_KILLENEMY);
    ASSERT_EQ(tags.size(), 1u) << "the rival shot the zombie dead";
    EXPECT_EQ(tags[0], ai->aiInfo->name);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_ADDGOLD), 0) << "rivals earn no gold";
}

}  // namespace
}  // namespace wm::test

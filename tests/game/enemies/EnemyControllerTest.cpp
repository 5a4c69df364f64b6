/*
 * Follows enemies through spawn, hits, status effects, death, hand-back, body choice and attacks.
 * The tests build cars and enemies with the fixture, call the controller, advance virtual time and
 * then read its state, the hits counted by a car or the recorded events. Listen() has to come
 * before the action whose events are counted. Timed checks sit a little before or after the
 * expected moment, so that the step size does not decide them.
 */
#include <string>

#include "enemies/EnemyBodyController.h"
#include "enemies/EnemyMovement.h"
#include "enemies/NormalEnemy.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "game/enemies/EnemyFixture.h"

namespace wm::test {
namespace {

using EnemyControllerTest = EnemyTest;

TEST_F(EnemyControllerTest, KillsBelowOneHitPointNotAtZero) {
    struct Case {
        float damage;
        bool dead;
    };
    // A walker of the first map has 20 hit points.
    for (const Case c : {Case{19, false}, Case{19.5f, true}, Case{25, true}}) {
        // A new enemy for each case, so damage does not add up. 19 leaves exactly 1 hit point and
        // it lives; 19.5 leaves 0.5 and it dies, though it is still above zero.
        EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0});
        ASSERT_FLOAT_EQ(enemy->curHp, 20);
        enemy->Hurt(c.damage, "Rival_01");
        EXPECT_EQ(enemy->IsDead(), c.dead) << c.damage;
    }
}

TEST_F(EnemyControllerTest, SpawnHitPointsAndBodyDamageFollowTheStageFactors) {
    EnemyController* enemy = MakeEnemy("M1_Brute", {0, 0, 0});
    StageTableData row;
    row.id = "ST_X";
    row.hpfactor = 1.5f;
    row.atkdmgfactor = 2;
    // MakeEnemy has already run Init with factors of 1. This second Init must start from the table
    // values again: 70 * 1.5 = 105 hit points and 18 * 2 = 36 body damage.
    ASSERT_TRUE(enemy->Init(1, Stat("M1_Brute"), {}, std::make_shared<const StageInfo>(row), false));
    EXPECT_FLOAT_EQ(enemy->maxHp, 70 * 1.5f);
    EXPECT_FLOAT_EQ(enemy->bodyController->damage, 18 * 2);
    EXPECT_EQ(enemy->bodyController->gameObject()->Name(), "ZombieBrute");
    EXPECT_NE(dynamic_cast<NormalEnemy*>(enemy->bodyController), nullptr);
}

TEST_F(EnemyControllerTest, APlayerKillPaysGoldAndRolledDiamondsARivalKillPaysNothing) {
    events->Listen({EVENT_TYPE::INGAME_KILLENEMY, EVENT_TYPE::INGAME_ADDEXP, EVENT_TYPE::INGAME_ADDGOLD,
                    EVENT_TYPE::INGAME_ADDDIA});
    // The first map's boss pays 120 gold and, at 100 percent, 5 diamonds.
    EnemyController* byPlayer = MakeEnemy("M1_Boss", {0, 0, 0});
    byPlayer->Hurt(10000, "Player");
    EXPECT_EQ(events->Payloads<std::string>(EVENT_TYPE::INGAME_KILLENEMY), std::vector<std::string>{"Player"});
    EXPECT_EQ(events->Payloads<int>(EVENT_TYPE::INGAME_ADDGOLD), std::vector<int>{120});
    EXPECT_EQ(events->Payloads<int>(EVENT_TYPE::INGAME_ADDDIA), std::vector<int>{5});
    ASSERT_EQ(events->Count(EVENT_TYPE::INGAME_ADDEXP), 1);
    // The payload is a pointer, so this checks that the event carries the enemy's own record and
    // not an equal one.
    EXPECT_EQ(events->Payloads<const EnemyStatInfo*>(EVENT_TYPE::INGAME_ADDEXP)[0], byPlayer->StatInfo());

    // Drops what was recorded but keeps listening, so the rival's kill is counted from zero.
    events->events.clear();
    EnemyController* byRival = MakeEnemy("M1_Boss", {5, 0, 0});
    byRival->Hurt(10000, "Rival_01");
    EXPECT_EQ(events->Payloads<std::string>(EVENT_TYPE::INGAME_KILLENEMY), std::vector<std::string>{"Rival_01"});
    // Experience is announced for a rival's kill too; gold and diamonds are not.
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_ADDEXP), 1);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_ADDGOLD), 0);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_ADDDIA), 0);
}

TEST_F(EnemyControllerTest, DiesOnceAndHandsItselfBackOneSecondLater) {
    events->Listen({EVENT_TYPE::INGAME_KILLENEMY});
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0});
    enemy->Hurt(30, "Rival_01");
    enemy->Hurt(30, "Rival_02");
    // Calls Dead directly on a corpse: this path must be guarded as well as the one through Hurt.
    enemy->Dead("Rival_03");
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_KILLENEMY), 1);
    // 20 - 30 - 30 = -40.
    EXPECT_FLOAT_EQ(enemy->curHp, -40) << "a hit on a corpse still counts down";
    EXPECT_FALSE(enemy->IsSearching());
    EXPECT_FALSE(enemy->bodyController->bodyRenderer->visible);
    // 0.9 seconds is still short of the hand-back and 1.1 is past it. The 2 seconds after that
    // would reveal a second one.
    StepSeconds(0.9);
    EXPECT_EQ(removed, 0);
    StepSeconds(0.2);
    ASSERT_EQ(removed, 1);
    EXPECT_EQ(removedEnemies[0], enemy);
    StepSeconds(2);
    EXPECT_EQ(removed, 1);
}

TEST_F(EnemyControllerTest, APendingHandBackDiesWithTheLifeItBelongedTo) {
    // Re-initialised within its death second, or sent back to the pool and reused.
    for (const bool viaPool : {false, true}) {
        removed = 0;
        EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0});
        enemy->Dead("Rival_01");
        // Half of the death second is gone, so the old hand-back is still pending when the enemy
        // is started again.
        StepSeconds(0.5);
        if (viaPool) {
            enemy->gameObject()->SetActive(false);
            // Lets a step run while the object is inactive, as it would be between two uses from a
            // pool.
            Engine::StepVirtual();
            enemy->gameObject()->SetActive(true);
        }
        // The old and the new callback both raise removed, so a hand-back through either one would
        // show.
        ASSERT_TRUE(enemy->Init(8, Stat("M1_Walker"), [this](EnemyController*) { ++removed; }, Stage(10, 10), false));
        // This reaches 2 seconds after the death; the old hand-back was due at 1.
        StepSeconds(1.5);
        EXPECT_EQ(removed, 0) << (viaPool ? "through the pool" : "re-initialised");
        EXPECT_FALSE(enemy->IsDead());
    }
}

TEST_F(EnemyControllerTest, ANewStunLastsItsOwnFullTime) {
    // A target some way off, so the enemy has somewhere to walk once the stun ends.
    TestCar* car = MakeCar({20, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0}, &car->root->transform());
    enemy->Stun(2);
    EXPECT_TRUE(enemy->isStuning);
    EXPECT_TRUE(enemy->enemyMovement->isStop);
    EXPECT_TRUE(enemy->StunParticle->ActiveSelf());
    StepSeconds(1);
    // The first stun would end at 2 seconds, this one ends at 1 + 3 = 4. The checks fall at 3.5,
    // still stunned, and at 4.1, free again.
    enemy->Stun(3);
    StepSeconds(2.5);
    EXPECT_TRUE(enemy->isStuning) << "the first stun's end does not release it";
    StepSeconds(0.6);
    EXPECT_FALSE(enemy->isStuning);
    EXPECT_FALSE(enemy->enemyMovement->isStop);
    EXPECT_TRUE(enemy->enemyMovement->IsMoving());
    EXPECT_TRUE(enemy->IsSearching());
    EXPECT_FALSE(enemy->StunParticle->ActiveSelf());
}

TEST_F(EnemyControllerTest, ABurnTicksAfterEachIntervalAndAnotherIgnitionRunsBeside) {
    events->Listen({EVENT_TYPE::INGMAE_FLOATTEXT});
    EnemyController* enemy = MakeEnemy("M1_Brute", {0, 0, 0});  // 70 hit points
    enemy->EnemyFire(1, "Rival_01", 2, 0.5f);
    EXPECT_TRUE(enemy->bodyController->FireParticle->ActiveSelf());
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(enemy->curHp, 70) << "the first tick comes one interval after ignition";
    // Now at 2.45 seconds: the ticks at 0.5, 1, 1.5 and 2 have taken 1 point each, 70 - 4 = 66,
    // and the flames are off.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(enemy->curHp, 66) << "lifetime 2, interval 0.5: four ticks";
    EXPECT_FALSE(enemy->bodyController->FireParticle->ActiveSelf());
    ASSERT_EQ(events->Count(EVENT_TYPE::INGMAE_FLOATTEXT), 4);
    const auto text = events->Payloads<FloatingDamageData>(EVENT_TYPE::INGMAE_FLOATTEXT)[0];
    EXPECT_EQ(text.text, "1");
    EXPECT_EQ(text.color, Color::Red());

    // Re-lit after one tick: both routines tick on the shared, refreshed time.
    EnemyController* second = MakeEnemy("M1_Brute", {5, 0, 0});
    second->EnemyFire(1, "Rival_01", 2, 0.5f);
    StepSeconds(0.75);
    second->EnemyFire(1, "Rival_01", 2, 0.5f);
    StepSeconds(3);
    // One tick before the second ignition and five after it: 70 - 6 = 64. Two burns with separate
    // times would tick eight times and leave 62; a burn that replaced the old one would tick five
    // times and leave 65.
    EXPECT_FLOAT_EQ(second->curHp, 64);
}

TEST_F(EnemyControllerTest, AFreezeHoldsTheEnemyForItsTimeWithTheIceLook) {
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0});
    enemy->EnemyFreeze(1.5f);
    EXPECT_TRUE(enemy->isFreeze);
    EXPECT_TRUE(enemy->enemyMovement->isStop);
    EXPECT_FALSE(enemy->IsSearching());
    EXPECT_TRUE(enemy->bodyController->FreezeParticle->gameObject()->ActiveSelf());
    // The ice particles live as long as the freeze, so the look does not end before the hold does.
    EXPECT_FLOAT_EQ(enemy->bodyController->FreezeParticle->Settings().startLifetimeMax, 1.5f);
    // Only a change from white is asked for, which leaves the exact ice tint free.
    EXPECT_NE(enemy->bodyController->bodyRenderer->tint, Color::White());
    StepSeconds(1.6);
    EXPECT_FALSE(enemy->isFreeze);
    EXPECT_FALSE(enemy->enemyMovement->isStop);
    EXPECT_TRUE(enemy->IsSearching());
    EXPECT_EQ(enemy->bodyController->bodyRenderer->tint, Color::White());
}

TEST_F(EnemyControllerTest, AHitFlashesTheBodyRedAndFadesBack) {
    EnemyController* enemy = MakeEnemy("M1_Brute", {0, 0, 0});
    // 5 of 70 hit points, so the flash is seen on a living body; a dead one is hidden.
    enemy->Hurt(5, "Rival_01");
    EXPECT_EQ(enemy->bodyController->bodyRenderer->tint, Color::Red());
    StepSeconds(0.2);
    EXPECT_EQ(enemy->bodyController->bodyRenderer->tint, Color::White());
}

TEST_F(EnemyControllerTest, HealthBarAndBossEventsFollowTypeAndFlagSeparately) {
    struct Case {
        const char* stat;  // M1_Boss is a Boss-type record, M1_Walker is not
        bool spawnerBoss;
        bool barEvents;
        bool bossEvents;
    };
    // All four pairings of record type and spawner flag. The type alone decides the health bar
    // events and the flag alone decides the boss events.
    const Case cases[] = {{"M1_Boss", false, true, false}, {"M1_Walker", true, false, true},
                          {"M1_Boss", true, true, true}, {"M1_Walker", false, false, false}};
    for (const Case& c : cases) {
        events->events.clear();
        // Listens before the enemy is made, so the counts of 2 take in the spawn as well as the
        // hit.
        events->Listen({EVENT_TYPE::INGAME_SETHPBAR, EVENT_TYPE::INGAME_ACTIVEHPBAR, EVENT_TYPE::INGAME_BOSSHPCHANGE});
        EnemyController* enemy = MakeEnemy(c.stat, {0, 0, 0}, nullptr, c.spawnerBoss);
        enemy->Hurt(5, "Rival_01");
        const std::string what = std::string(c.stat) + (c.spawnerBoss ? " as boss" : "");
        EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_SETHPBAR), c.barEvents ? 2 : 0) << what;
        EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_ACTIVEHPBAR), c.barEvents ? 1 : 0) << what;
        EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_BOSSHPCHANGE), c.bossEvents ? 2 : 0) << what;
        if (c.bossEvents) {
            const auto last = events->Payloads<FloatPair>(EVENT_TYPE::INGAME_BOSSHPCHANGE).back();
            // The pair differs by the 5 points just lost, Item1 being the lower value.
            EXPECT_FLOAT_EQ(last.Item2 - last.Item1, 5) << what;
        }
        // Removes the listeners of this round. Listen() is called again in the next one, and old
        // registrations would count events twice.
        EventManager::clear();
    }
}

TEST_F(EnemyControllerTest, AnUnknownBodyNameFallsBackToTheFirstBody) {
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0});
    LogCapture log;
    enemy->SetBody("NoSuchBody");
    EXPECT_TRUE(log.Contains("맞는 Body가 없음"));
    // The fallback must be a usable body, so it is checked to be both selected and active.
    EXPECT_EQ(enemy->bodyController, enemy->bodyControllers.front());
    EXPECT_TRUE(enemy->bodyController->gameObject()->ActiveSelf());
}

TEST_F(EnemyControllerTest, EveryBodyOfTheEnemyTableIsOnTheTemplateAndBossesStandTaller) {
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0});
    // Start values beyond any real height, so the first body of each kind replaces them.
    float tallestZombie = 0, shortestBoss = 1e9f;
    for (const auto& info : TableManager::EnemyInfoTable().GetArray()) {
        // A capture for each body, so a warning is pinned to the name that caused it.
        LogCapture log;
        enemy->SetBody(info->bodyPrefab);
        EXPECT_FALSE(log.Contains("맞는 Body가 없음")) << info->bodyPrefab;
        EXPECT_EQ(enemy->bodyController->gameObject()->Name(), info->bodyPrefab);
        const float h = enemy->bodyController->bodyHeight;
        if (info->enemyType == EnemyType::Boss) shortestBoss = std::min(shortestBoss, h);
        else tallestZombie = std::max(tallestZombie, h);
    }
    // Compares the extremes: even the smallest boss must be more than 1.3 times as tall as the
    // tallest other body.
    EXPECT_GT(shortestBoss, tallestZombie * 1.3f);
}

TEST_F(EnemyControllerTest, ASearchDuringTheWindUpStartsNoSecondStrike) {
    TestCar* car = MakeCar({0, 0, 2});
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0}, &car->root->transform());
    // Keeps the walker where it is, so the distance of 2 to the car does not change during the
    // strike.
    enemy->enemyMovement->SetStop(true);
    Engine::StepVirtual();  // the first search, at once
    enemy->SearchEnemy();
    StepSeconds(0.1);
    // With the call just before, this makes two extra searches during the wind-up. If either began
    // a strike of its own, the car would take more than one hit of 8.
    enemy->SearchEnemy();
    StepSeconds(0.15);
    EXPECT_EQ(car->hits, 1);
    EXPECT_FLOAT_EQ(car->damageTaken, 8);
}

TEST_F(EnemyControllerTest, ARangedEnemyThrowsOncePerSearchIntervalAndSearchingTwiceKeepsOneTimer) {
    TestCar* car = MakeCar({0, 0, 10});
    EnemyController* enemy = MakeEnemy("M1_Spitter", {0, 0, 0}, &car->root->transform());  // every 2.5 s
    enemy->enemyMovement->SetStop(true);
    // Searching is already on after the spawn. A second timer beside the first would double the
    // throws, giving six hits where three are expected.
    enemy->SetSearchEnemyActive(true);
    // Long enough for the throw at 5 seconds to land, and short of the next one at 7.5.
    StepSeconds(6.5);  // each throw flies about a second
    EXPECT_EQ(car->hits, 3) << "throws at 0, 2.5 and 5 s";
}

TEST_F(EnemyControllerTest, AZeroAttackIntervalFromDataStillSearchesAtASaneRate) {
    TestCar* car = MakeCar({0, 0, 10});
    EnemyController* enemy = MakeEnemy("M1_Spitter", {0, 0, 0}, &car->root->transform());
    enemy->enemyMovement->SetStop(true);
    // Replaces the record after Init, so searching has to be switched on again below for the
    // interval of 0 to take effect.
    enemy->enemyInfo = EnemyWithInterval("E004", 0);
    enemy->SetSearchEnemyActive(true);
    StepSeconds(1.45);
    // A repeating call of rate 0 would run once and never again. Every throw of the
    // window is still in the scene: flight and the second after the burst outlast it.
    int projectiles = 0;
    // Counts thrown objects and not hits, because the latest throws are still in the air.
    for (GameObject* obj : Engine::Objects())
        if (obj->Name() == "EnemyProjectile" && !obj->IsDestroyed()) ++projectiles;
    // The interval of 0 must be raised to kMinInterval, which gives about 1.45 / kMinInterval
    // throws in the window. One throw either way allows for the one at the start and for step
    // rounding.
    EXPECT_GE(projectiles, 1.4 / EnemyController::kMinInterval - 1);
    EXPECT_LE(projectiles, 1.45 / EnemyController::kMinInterval + 1);
}

TEST_F(EnemyControllerTest, SwitchesToTheCarThatCameCloseAndBackWhenARivalGoesAway) {
    TestCar* player = MakeCar({40, 0, 0});
    TestCar* rival = MakeCar({0, 0, 2});
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0}, &player->root->transform());
    Engine::StepVirtual();
    // The rival is targeted through its body, the child with the collider, while the player is
    // targeted through the root that was handed to the enemy.
    EXPECT_EQ(enemy->targetTrans, &rival->body->transform());
    rival->root->SetActive(false);
    // Leaves time for a later search to notice that the rival is gone.
    StepSeconds(1.3);
    EXPECT_EQ(enemy->targetTrans, &player->root->transform());
}

}  // namespace
}  // namespace wm::test

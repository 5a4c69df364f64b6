/*
 * Checks mines in two ways: armed by hand from the template, for the trigger, the blast and the
 * way back, and laid by an equipped MineDrone, for the interval, the pool and the stats handed on.
 * A mine is armed by Init, goes off when stepped on or after 10 seconds, and goes back through the
 * callback it was given 4 seconds after that, or at once on DeInit. The drone keeps the mines it
 * has laid in activeList and draws them from minePool, so each test follows a mine by where it is
 * counted.
 */
#include "DroneTestFixture.h"

namespace wm::test {
namespace {

class MineTest : public DroneTest {
protected:
    // A mine straight from the template, armed at `at` with `damage`.
    Mine* Armed(Vec3 at, float damage, const std::string& tag = "Player") {
        Mine* mine = Templates::Instantiate(DroneTemplates::kMinePath)->GetComponent<Mine>();
        // Placed before Init, which arms the mine and starts its lifetime.
        mine->transform().SetPosition(at);
        mine->Init([this](Mine*) { ++returned; }, damage, tag);
        return mine;
    }
    MineDrone* EquipLayer() { return Body<MineDrone>(Equip("MineDrone")); }
    // Counts the hand-backs of mines made by Armed. Mines laid by a drone go back to its own pool
    // and do not show here.
    int returned = 0;
};

TEST_F(MineTest, TheLayerDropsAMineAtOnceAndThenEveryIntervalUnderItself) {
    MineDrone* drone = EquipLayer();
    ASSERT_NE(drone, nullptr);
    ASSERT_EQ(drone->activeList.size(), 1u);
    EXPECT_EQ(drone->MadeCount(), static_cast<size_t>(MineDrone::kPoolBatch));
    const Mine* first = drone->activeList[0].Get();
    const Vec3 under = drone->transform().Position();
    EXPECT_FLOAT_EQ(first->transform().Position().x, under.x);
    EXPECT_FLOAT_EQ(first->transform().Position().y, MineDrone::kMineHeight);
    EXPECT_FLOAT_EQ(first->transform().Position().z, under.z);
    EXPECT_FLOAT_EQ(first->damage, weapon->Damage() * 0.5f);
    EXPECT_EQ(first->killTag, "Player");

    // The level 1 interval is 3 s: 2.9 s stays short of it and the next 0.2 s crosses it.
    Seconds(2.9);
    EXPECT_EQ(drone->activeList.size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(drone->activeList.size(), 2u);
    // Mines stay where they were dropped while the drone swings on.
    EXPECT_NE(drone->activeList[1].Get()->transform().Position().x, first->transform().Position().x);
}

TEST_F(MineTest, AnUntouchedMineGoesOffAtTheEndOfItsLifeAndHurtsEveryoneInRange) {
    struct Case {
        float distance;
        bool hurt;
    };
    // Offsets along x only. The mine lies 2.5 further off in z, so 9.5 is really about 9.8 units
    // away and 11 about 11.3, and the edge of the blast falls between them.
    const std::vector<Case> cases{{0, true}, {5, true}, {9.5f, true}, {11, false}, {20, false}};
    std::vector<EnemyController*> zombies;
    int id = 0;
    // One hit trigger each, so that a blast hurts a zombie once and the expected loss is the plain
    // damage.
    for (const Case& c : cases) zombies.push_back(Walker({c.distance, 0, 30}, ++id, 1));
    Mine* mine = Armed({0, 0.5f, 30 - 2.5f}, 4.5f);
    // The nearest walker stands 2.5 units off, clear of the trigger: only the lifetime sets it off.
    Seconds(9.9);
    EXPECT_FALSE(mine->isHit);
    for (const EnemyController* z : zombies) EXPECT_EQ(z->curHp, kHp);
    Seconds(0.2);
    EXPECT_TRUE(mine->isHit);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_FLOAT_EQ(kHp - zombies[i]->curHp, cases[i].hurt ? 4.5f : 0);
    }
    const std::vector<FloatingDamageData> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    // The fraction is kept in the text, where the assistant's shots show a truncated number.
    EXPECT_EQ(texts[0].text, "4.5");
    EXPECT_EQ(texts[0].color, Color::White());
    EXPECT_FALSE(mine->body->ActiveSelf());
    // Only the body is hidden at the blast. The mine is handed back later, once its four seconds
    // are over.
    EXPECT_EQ(returned, 0);
}

TEST_F(MineTest, AZombieSteppingOnAMineSetsItOffOnceAndItGoesBackFourSecondsLater) {
    Mine* mine = Armed({0, 0.5f, 20}, 7);
    EnemyController* zombie = Walker({6, 0, 20}, 1);
    Seconds(0.5);
    EXPECT_EQ(zombie->curHp, kHp);
    // Moved from 6 units away, where half a second did nothing, to right beside the mine.
    zombie->transform().SetPosition({0.5f, 0, 20});
    Seconds(0.1);
    EXPECT_TRUE(mine->isHit);
    // Two hit triggers in the blast: hurt twice.
    EXPECT_FLOAT_EQ(kHp - zombie->curHp, 14);
    // Walking off and on again, or the lifetime running out, sets off nothing more.
    zombie->transform().SetPosition({6, 0, 20});
    Seconds(0.5);
    zombie->transform().SetPosition({0, 0, 20});
    // At most 3.8 s since the blast, so the mine is still out. The next 0.3 s takes it past four
    // seconds.
    Seconds(3.2);
    EXPECT_EQ(returned, 0);
    Seconds(0.3);
    EXPECT_EQ(returned, 1);
    // Runs past the ten seconds counted from arming as well, so a lifetime timer still alive would
    // show as a second blast or hand-back.
    Seconds(10);
    EXPECT_FLOAT_EQ(kHp - zombie->curHp, 14);
    EXPECT_EQ(returned, 1);
}

TEST_F(MineTest, AMineTakenBackAndLaidAgainForgetsItsLastLife) {
    Mine* mine = Armed({0, 0.5f, 20}, 5);
    Seconds(6);
    // Handing back an armed mine calls the callback at once, without a blast.
    mine->DeInit();
    EXPECT_EQ(returned, 1);
    mine->Init([this](Mine*) { ++returned; }, 5, "Player");
    Seconds(5);  // 11 s after the first arming: the old timer must not fire
    EXPECT_FALSE(mine->isHit);
    // 10.2 s after the second arming, so the new lifetime has run its full course.
    Seconds(5.2);
    EXPECT_TRUE(mine->isHit);
}

TEST_F(MineTest, RemovingTheLayerTakesBackEveryMineInTheArena) {
    MineDrone* drone = EquipLayer();
    Seconds(7);  // mines at 0, 3 and 6 s, none gone off yet
    ASSERT_EQ(drone->activeList.size(), 3u);
    // Copied first, because removing the layer empties activeList.
    std::vector<Mine*> out;
    for (const Ref<Mine>& m : drone->activeList) out.push_back(m.Get());
    Unequip("MineDrone");
    EXPECT_TRUE(drone->activeList.empty());
    for (const Mine* m : out) EXPECT_FALSE(m->gameObject()->ActiveSelf());
    // The whole batch is idle again: the seven never laid and the three taken back.
    EXPECT_EQ(drone->minePool->IdleCount(), MineDrone::kPoolBatch);
    // Their timers went with them: nothing goes off later.
    EnemyController* zombie = Walker(out[0]->transform().Position(), 1);
    // Longer than a full lifetime of 10 s, with a zombie standing where the first mine lay.
    Seconds(12);
    EXPECT_EQ(zombie->curHp, kHp);
}

TEST_F(MineTest, ADroneMineCarriesTheWeaponsDamageUntruncatedAndItsKillTag) {
    MakeRival(9, {"MineDrone"});
    MineDrone* drone = nullptr;
    for (SkillItem* item : weapon->skillItems)
        if (auto* controller = dynamic_cast<DroneController*>(item)) drone = Body<MineDrone>(controller);
    ASSERT_NE(drone, nullptr);
    ASSERT_EQ(drone->activeList.size(), 1u);
    Mine* mine = drone->activeList[0].Get();
    EXPECT_FLOAT_EQ(mine->damage, 4.5f);
    // With 4 health and one trigger, a single blast of 4.5 kills it and gives one kill event. Flat
    // puts its feet on the ground, not at the mine's height.
    EnemyController* zombie = Walker(mine->transform().Position().Flat(), 1, 1, 4);
    Seconds(0.1);
    EXPECT_TRUE(zombie->IsDead());
    const auto kills = events->Payloads<std::string>(EVENT_TYPE::INGAME_KILLENEMY);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], "Rival");
}

TEST_F(MineTest, AnUpgradeChangesTheLayingIntervalAtTheNextInitialisation) {
    MineDrone* drone = EquipLayer();
    Seconds(1);
    // Another skill initialises every slot again: no extra mine, the rhythm stays.
    Equip("Critical");
    EXPECT_EQ(drone->activeList.size(), 1u);
    SetLevel("MineDrone", 2);
    // Starting again with a changed level lays a mine at once, unlike the initialisation above
    // that changed nothing for this skill.
    InitPlayer();
    ASSERT_EQ(drone->activeList.size(), 2u);
    EXPECT_FLOAT_EQ(drone->activeList[1].Get()->damage, weapon->Damage() * 1.0f);
    Seconds(4.1);  // every 2 s now, not every 3
    // Mines at 0 and 1 s, then at 3 and 5 s. With the old interval of 3 s there would be just
    // three by now.
    EXPECT_EQ(drone->activeList.size(), 4u);
}

TEST_F(MineTest, ThePoolGrowsByTenWhenEveryMineIsOut) {
    MineDrone* drone = EquipLayer();
    for (int i = 0; i < 10; ++i) drone->LayMine();
    // One mine laid on equipping and ten by hand: the eleventh finds the first batch used up, so a
    // second batch is made.
    EXPECT_EQ(drone->activeList.size(), 11u);
    EXPECT_EQ(drone->MadeCount(), static_cast<size_t>(2 * MineDrone::kPoolBatch));
    Mine* mine = drone->activeList[0].Get();
    drone->RemoveMine(mine);
    drone->RemoveMine(mine);  // a second hand-back changes nothing
    EXPECT_EQ(drone->activeList.size(), 10u);
    // Nine left from the second batch and the one handed back. Taking the same mine in twice would
    // give 11 and let it be laid twice.
    EXPECT_EQ(drone->minePool->IdleCount(), 10);
}

TEST_F(MineTest, AZeroIntervalInTheTableIsNamedAndHeldToATenthOfASecond) {
    MineDrone* drone = EquipLayer();
    // Stopped first, because a drone that is already running keeps its rhythm when initialised
    // again. This also clears the mine laid on equipping from the count.
    drone->DeInit();
    const SkillStat broken(1, 1, "MineDrone_Lv1", 0, 0, 0, 0, 0, 1, 0, 0);
    // Has to exist before Init, which is where the warning is written.
    LogCapture log;
    drone->Init(&weapon->transform(), broken, weapon);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MineDrone_Lv1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "value1"));
    Seconds(0.55);  // at once, then every 0.1 s rather than every frame
    // Mines at 0, 0.1 and so on to 0.5 s make six, give or take a frame at the edges. One every
    // frame would be more than 25.
    EXPECT_NEAR(static_cast<int>(drone->activeList.size()), 6, 1);
}

}  // namespace
}  // namespace wm::test

/*
 * Steps game time to just before or just after a nova's pulse and checks what the pulse did to the
 * zombies around it. EquipNova fits the skill, and Taken is compared with Pulse, the weapon's
 * damage times the rate1 of the row in play. The steps count on 50 frames to a game second, so 55
 * frames end at 1.1 s, just past the first pulse.
 */
#include "skills/Nova.h"

#include "NovaFixture.h"
#include "core/Utility.h"
#include "skills/NovaAndShieldHits.h"
#include "skills/NovaController.h"

namespace wm::test {
namespace {

class NovaTest : public NovaSkillTest {
protected:
    void SetUp() override {
        NovaSkillTest::SetUp();
        // Listening starts before a nova is fitted, so the texts and kills of its first pulse are
        // caught.
        events->Listen({EVENT_TYPE::INGMAE_FLOATTEXT, EVENT_TYPE::INGAME_KILLENEMY});
    }
    NovaController* EquipNova(const std::string& name) { return Equip<NovaController>(name); }
    float Pulse(float rate1) const { return weapon->Damage() * rate1; }
};

TEST_F(NovaTest, FirstPulseComesOneSecondAfterInitThenEveryValue1) {
    EnemyController* zombie = Walker({3, 0, 0}, 1);
    ASSERT_NE(EquipNova("ThunderNova"), nullptr);
    // 0.9 s in, nothing is due yet; the next 10 frames pass the 1 s mark.
    Engine::StepFrames(45);
    EXPECT_EQ(Taken(zombie), 0);
    Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(Taken(zombie), Pulse(0.8f));
    Engine::StepGameSeconds(4.8);  // 5.9 s in: the second pulse is due at 6 s
    EXPECT_FLOAT_EQ(Taken(zombie), Pulse(0.8f));
    // Now 6.1 s in: the first pulse at 1 s plus ThunderNova's value1 of 5.
    Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(Taken(zombie), 2 * Pulse(0.8f));
}

TEST_F(NovaTest, ReinitialisingARunningNovaKeepsItsSchedule) {
    EnemyController* zombie = Walker({3, 0, 0}, 1);
    NovaController* nova = EquipNova("ThunderNova");
    Engine::StepFrames(25);
    // This init comes at 0.5 s. A schedule started afresh here would first pulse at 1.5 s, and the
    // zombie would still be unhurt at the check.
    nova->SkillInit(weapon);
    InitPlayer();
    Engine::StepFrames(30);  // 1.1 s since the first init, 0.6 s since the last
    EXPECT_FLOAT_EQ(Taken(zombie), Pulse(0.8f));
}

TEST_F(NovaTest, EachZombieInTheRadiusIsTreatedOnceAndOnlyThose) {
    NovaController* controller = EquipNova("ThunderNova");
    const float range = controller->novaSkill->range;
    const Vec3 centre = controller->novaSkill->transform().Position();
    std::vector<EnemyController*> inside;
    // One unit inside the radius along z, with x offsets of -1, 0 and 1. The outer two are still
    // nearer than range as long as range is above 1.
    for (int i = 0; i < 3; ++i) inside.push_back(Walker(centre + Vec3(static_cast<float>(i) - 1, 0, range - 1), i + 1));
    EnemyController* outside = Walker(centre + Vec3(0, 0, -(range + 1)), 9);
    Engine::StepFrames(55);
    for (EnemyController* zombie : inside) {
        EXPECT_FLOAT_EQ(Taken(zombie), Pulse(0.8f)) << zombie->Name();
        EXPECT_TRUE(zombie->isStuning) << zombie->Name();
    }
    EXPECT_EQ(Taken(outside), 0);
    EXPECT_FALSE(outside->isStuning);
    // Each Walker has two triggers, so treating colliders instead of zombies would give six texts.
    EXPECT_EQ(Texts().size(), 3u);
}

TEST_F(NovaTest, LevelChangesDamageAndEffectTimesButNotTheRadius) {
    SetLevel("FireNova", 2);  // value2 20 would reach the far zombie if it were applied
    NovaController* controller = EquipNova("FireNova");
    const Vec3 centre = controller->novaSkill->transform().Position();
    EnemyController* near = Walker(centre + Vec3(3, 0, 0), 1);
    EnemyController* far = Walker(centre + Vec3(0, 0, controller->novaSkill->range + 4), 2);
    Engine::StepFrames(55);
    EXPECT_FLOAT_EQ(Taken(near), Pulse(0.5f));
    // value3 of the second FireNova row; the first row has 1.5.
    EXPECT_FLOAT_EQ(near->fireActiveTime, 2);
    EXPECT_EQ(Taken(far), 0);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0].text, Utility::NumberText(Pulse(0.5f)));
    EXPECT_EQ(Texts()[0].color, Color::Red());
    EXPECT_EQ(Texts()[0].size, 40);
}

TEST_F(NovaTest, BlizzardFreezesWithoutDamage) {
    EnemyController* zombie = Walker({3, 0, 0}, 1);
    EquipNova("BlizzardNova");
    Engine::StepFrames(55);
    EXPECT_TRUE(zombie->isFreeze);
    EXPECT_EQ(Taken(zombie), 0);
    EXPECT_TRUE(Texts().empty());
    // The freeze came at 1 s and lasts value3, 1.5 s. This step ends at 2.7 s, past its end at 2.5
    // s.
    Engine::StepGameSeconds(1.6);
    EXPECT_FALSE(zombie->isFreeze);
}

TEST_F(NovaTest, KillsCarryTheWeaponsTagAndCorpsesAreLeftAlone) {
    EnemyController* zombie = Walker({3, 0, 0}, 1);
    zombie->curHp = 2;
    EquipNova("ThunderNova");
    Engine::StepFrames(55);
    const auto kills = events->Payloads<std::string>(EVENT_TYPE::INGAME_KILLENEMY);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], "Player");
    EXPECT_FALSE(zombie->isStuning);
    // Its corpse still stands in the radius at the next pulse.
    const float hp = zombie->curHp;
    // Drops whatever the zombie scheduled when it died, so the corpse is still there, unchanged,
    // for the pulse at 6 s.
    zombie->CancelInvoke();
    Engine::StepGameSeconds(5);
    EXPECT_EQ(zombie->curHp, hp);
}

TEST_F(NovaTest, SwitchingTheSkillOffStopsThePulses) {
    EnemyController* zombie = Walker({3, 0, 0}, 1);
    EquipNova("ThunderNova");
    weapon->ChangeSkill(0, nullptr);
    // Covers both the pulse at 1 s and the one at 6 s, had the timer lived on.
    Engine::StepGameSeconds(7);
    EXPECT_EQ(Taken(zombie), 0);
}

}  // namespace
}  // namespace wm::test

/*
 * Checks the ball skills from two sides: launchers equipped on the weapon, for the rhythm,
 * direction and damage of a throw, and balls built by hand that stand still, for what an attack
 * does to the zombies around it. A launcher throws a ball that then lives by itself until its
 * lifetime ends, attacking as it goes. Frames are stepped at 50 to the second, so 25 frames are
 * half a second.
 */
#include "skills/MagicBall.h"

#include "NovaFixture.h"
#include "skills/MagicBallLauncher.h"

namespace wm::test {
namespace {

class MagicBallTest : public NovaSkillTest {
protected:
    void SetUp() override {
        NovaSkillTest::SetUp();
        events->Listen({EVENT_TYPE::INGMAE_FLOATTEXT});
    }
    static std::vector<MagicBall*> Balls() { return GameObject::FindObjectsOfType<MagicBall>(); }

    // A ball of `name` standing still at `at`, thrown with `lifeTime`.
    MagicBall* StillBall(const std::string& name, Vec3 at, float lifeTime) {
        // Speed, lifetime and stats go in before Launch, which sets the ball going. The damage of
        // 10 is given outright, so the weapon's damage and rate1 play no part in tests using this
        // helper.
        GameObject* obj = ResourceManager::Instance().Instantiate(NovaAndShieldSkills::BallPath(name));
        MagicBall* ball = obj->GetComponent<MagicBall>();
        ball->speed = 0;
        ball->lifeTime = lifeTime;
        ball->SetStat(10, skills->GetInfo(name)->GetSkillStat(1), "Player");
        obj->transform().SetPosition(at);
        ball->Launch(obj->transform());
        return ball;
    }
};

TEST_F(MagicBallTest, EveryInitialisationThrowsABallAtOnceThenOneEveryValue1) {
    MagicBallLauncher* launcher = Equip<MagicBallLauncher>("IceBall");
    ASSERT_NE(launcher, nullptr);
    Engine::StepFrames(1);
    EXPECT_EQ(Balls().size(), 1u);
    // One second, well short of the 2.5 s interval, so no second ball is due.
    Engine::StepFrames(50);
    EXPECT_EQ(Balls().size(), 1u);
    // Initialising again throws at once and restarts the interval, unlike the drones, which keep
    // their rhythm.
    launcher->SkillInit(weapon);
    Engine::StepFrames(1);
    EXPECT_EQ(Balls().size(), 2u);
    Engine::StepGameSeconds(2.6);  // the next throw, 2.5 s after the restart
    // Three balls have been thrown by now, but the oldest may have outlived its lifetime, hence a
    // lower bound.
    EXPECT_GE(Balls().size(), 2u);
    EXPECT_FLOAT_EQ(launcher->fireSpeed, 2.5f);
}

TEST_F(MagicBallTest, ABallFliesAlongTheTurretAndIsGoneAfterItsLifetime) {
    // Turned before the skill is equipped, because the first ball leaves at once: forward is now
    // +x, and z should stay put.
    weapon->transform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    Equip<MagicBallLauncher>("StunBall");
    Engine::StepFrames(1);
    ASSERT_EQ(Balls().size(), 1u);
    MagicBall* ball = Balls()[0];
    const Vec3 start = ball->transform().Position();
    Engine::StepFrames(25);
    const Vec3 moved = ball->transform().Position() - start;
    EXPECT_NEAR(moved.x, ball->speed * 0.5f, ball->speed * 0.1f);
    EXPECT_NEAR(moved.z, 0, 0.01f);
    EXPECT_FLOAT_EQ(ball->damage, 0);  // rate1 0 on this level
    weapon->ChangeSkill(0, nullptr);   // the thrown ball lives on without its launcher
    // 26 frames (0.52 s) have gone by, so this stops 0.18 s before the end of the ball's life, and
    // the next half second passes it.
    Engine::StepGameSeconds(ball->lifeTime - 0.7);
    ASSERT_EQ(Balls().size(), 1u);
    Engine::StepGameSeconds(0.5);
    EXPECT_TRUE(Balls().empty());
}

TEST_F(MagicBallTest, AnIceBallHitsEachZombieInItsRadiusEveryPointThreeSeconds) {
    EnemyController* a = Walker({0, 0, 0}, 1);
    EnemyController* b = Walker({1, 0, 0}, 2);
    EnemyController* away = Walker({10, 0, 0}, 3);
    StillBall("IceBall", {0, 1, 0}, 1);  // attacks at 0, 0.3, 0.6 and 0.9 s
    Engine::StepGameSeconds(1.2);
    // Four attacks of 10. Each hit also shows a text, which makes eight for the two zombies.
    EXPECT_FLOAT_EQ(Taken(a), 40);
    EXPECT_FLOAT_EQ(Taken(b), 40);
    EXPECT_EQ(Taken(away), 0);
    EXPECT_EQ(Texts().size(), 8u);
}

TEST_F(MagicBallTest, AnAttackReachesThreeZombiesAtMost) {
    std::vector<EnemyController*> horde;
    // The furthest stands at 0.9, inside the distance of 1 at which the test above sees a hit, so
    // the one left out is dropped by the cap and not by range.
    for (int i = 0; i < 4; ++i) horde.push_back(Walker({0.3f * static_cast<float>(i), 0, 0}, i + 1));
    StillBall("IceBall", {0, 1, 0}, 0.2f);
    Engine::StepFrames(2);
    int hurt = 0;
    for (EnemyController* zombie : horde) hurt += Taken(zombie) > 0;
    EXPECT_EQ(hurt, 3);
}

TEST_F(MagicBallTest, EachBallAppliesItsOwnEffect) {
    EnemyController* burnt = Walker({0, 0, 0}, 1);
    StillBall("FireBall", {0, 1, 0}, 0.2f);
    // Twenty units apart, so that no ball reaches another's zombie.
    EnemyController* stunned = Walker({20, 0, 0}, 2);
    StillBall("StunBall", {20, 1, 0}, 0.2f);
    EnemyController* frozen = Walker({-20, 0, 0}, 3);
    StillBall("IceBall", {-20, 1, 0}, 0.2f);
    Engine::StepFrames(1);
    EXPECT_TRUE(frozen->isFreeze);
    EXPECT_FLOAT_EQ(Taken(frozen), 10);  // StillBall deals 10 a hit
    EXPECT_FLOAT_EQ(burnt->fireActiveTime, 1.5f);
    EXPECT_EQ(Taken(burnt), 0);  // the burn ticks later
    EXPECT_TRUE(stunned->isStuning);
    // The stun ball was given 10 damage as well, yet it stuns without hurting.
    EXPECT_EQ(Taken(stunned), 0);
}

TEST_F(MagicBallTest, BallDamageIsTheWeaponsDamageTimesRate1OfTheLevel) {
    // Set before equipping, so the first ball already carries the level 2 rate of 0.4.
    SetLevel("IceBall", 2);
    Equip<MagicBallLauncher>("IceBall");
    Engine::StepFrames(1);
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_FLOAT_EQ(Balls()[0]->damage, weapon->Damage() * 0.4f);
    EXPECT_EQ(Balls()[0]->killTag, "Player");
}

}  // namespace
}  // namespace wm::test

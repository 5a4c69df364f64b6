#include <cmath>

#include "enemies/EnemyMovement.h"
#include "game/enemies/EnemyFixture.h"
#include "platform/nav/NavMeshAgent.h"

namespace wm::test {
namespace {

using EnemyMovementTest = EnemyTest;

// Distance on the ground plane: height is left out, so a small vertical offset from the surface
// cannot fail a position check.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Passing x = 0 within 3 s takes 10 units, so the zombie has to average more than 3.3 units a
// second. The agent's own turning is off, so the facing checked at the end must come from outside
// the agent.
TEST_F(EnemyMovementTest, ChasesItsTargetAndTurnsToFaceIt) {
    TestCar* car = MakeCar({25, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {-10, 0, 0}, &car->root->transform());
    EXPECT_FALSE(enemy->enemyMovement->agent->UpdateRotation());
    StepSeconds(3);
    const Vec3 p = enemy->transform().Position();
    EXPECT_GT(p.x, 0) << "walked toward the car";
    EXPECT_GT(enemy->transform().Forward().x, 0.9f) << "faces it";
}

// Stopping switches the agent off as well as the chase, and SetStop(false) alone must bring both
// back, with no new SetTarget call.
TEST_F(EnemyMovementTest, StopHaltsAndResumeRestartsTheChase) {
    TestCar* car = MakeCar({25, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {-10, 0, 0}, &car->root->transform());
    EnemyMovement* move = enemy->enemyMovement;
    move->SetStop(true);
    EXPECT_FALSE(move->IsMoving());
    EXPECT_FALSE(move->agent->Enabled());
    const Vec3 held = enemy->transform().Position();
    StepSeconds(1);
    EXPECT_LT(Flat(enemy->transform().Position(), held), 1e-3f);
    move->SetStop(false);
    EXPECT_TRUE(move->IsMoving());
    StepSeconds(1);
    EXPECT_GT(Flat(enemy->transform().Position(), held), 2);
}

TEST_F(EnemyMovementTest, ClearingTheTargetStopsEverything) {
    TestCar* car = MakeCar({25, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {-10, 0, 0}, &car->root->transform());
    enemy->enemyMovement->SetTarget(nullptr);
    EXPECT_FALSE(enemy->enemyMovement->IsMoving());
    EXPECT_FALSE(enemy->enemyMovement->agent->Enabled());
}

// The second push arrives one frame (0.02 s) into the first. It must neither be lost nor leave the
// zombie stuck: at about 0.3 s it is still displaced, at about 0.7 s the agent is on again and the
// chase runs.
TEST_F(EnemyMovementTest, TwoKnockbacksEachPushBackAndTheChaseResumes) {
    TestCar* car = MakeCar({20, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {0, 0, 0}, &car->root->transform());
    EnemyMovement* move = enemy->enemyMovement;
    move->SetStop(true);
    // A push goes against the facing, so turning the zombie to +x makes the expected direction -x,
    // away from the car.
    enemy->transform().SetRotation(Quat::LookRotation({1, 0, 0}));
    move->SetStop(false);
    move->Knockback();
    Engine::StepVirtual();
    move->Knockback();
    EXPECT_TRUE(move->isKnockbacking);
    EXPECT_FALSE(move->IsMoving());
    StepSeconds(0.3);
    EXPECT_LT(enemy->transform().Position().x, -1) << "pushed away from where it faced";
    StepSeconds(0.4);
    EXPECT_FALSE(move->isKnockbacking);
    EXPECT_TRUE(move->IsMoving());
    EXPECT_TRUE(move->agent->Enabled());
}

// Facing -x at x = 58, it would be pushed toward +x and over the rim at 60. It has no target, so
// no chase can hide a wrong displacement.
TEST_F(EnemyMovementTest, AKnockbackOffTheSurfaceIsNotTaken) {
    // Backed up against the rim of the 60-unit disc.
    EnemyController* enemy = MakeEnemy("M1_Walker", {58, 0, 0});
    EnemyMovement* move = enemy->enemyMovement;
    enemy->transform().SetRotation(Quat::LookRotation({-1, 0, 0}));
    const Vec3 before = enemy->transform().Position();
    move->Knockback();
    StepSeconds(0.6);
    EXPECT_LT(Flat(enemy->transform().Position(), before), 0.5f);
    Vec3 onSurface;
    EXPECT_TRUE(Navigation::Main().SamplePosition(enemy->transform().Position(), 0.5f, &onSurface));
}

// The same disc cut in two by a wall: the far half cannot be reached.
class SplitSurfaceTest : public EnemyTest {
protected:
    static void SetUpTestSuite() {
        EnemyTest::SetUpTestSuite();
        NavArenaGeometry split = NavArenaGeometry::Disc(60);
        // The wall is 130 units long against a disc 120 across, so no path leads round its ends.
        split.obstacles.push_back(NavObstacle::Box({0, 0}, {2, 130}, 3));
        s_split = NavMesh::Bake(split);
    }
    static void TearDownTestSuite() {
        s_split.reset();
        EnemyTest::TearDownTestSuite();
    }
    void SetUp() override {
        EnemyTest::SetUp();
        ASSERT_NE(s_split, nullptr);
        // The base SetUp has already lent the plain disc; it is kept here so that TearDown can put
        // it back.
        m_disc = Navigation::Main().TakeNavMesh();
        Navigation::Main().SetNavMesh(std::move(s_split));
    }
    void TearDown() override {
        Engine::Reset();
        // The split mesh returns to the static pointer, since the next case's SetUp asserts that
        // it is there. The disc goes back before the base TearDown runs.
        s_split = Navigation::Main().TakeNavMesh();
        Navigation::Main().SetNavMesh(std::move(m_disc));
        EnemyTest::TearDown();
    }
    static std::unique_ptr<NavMesh> s_split;
    std::unique_ptr<NavMesh> m_disc;
};
std::unique_ptr<NavMesh> SplitSurfaceTest::s_split;

// Steps frame by frame because a hop shows only as a large jump between two neighbouring frames;
// the longest one is kept.
TEST_F(SplitSurfaceTest, AnUnreachableTargetMakesItHopNearbyEveryReplan) {
    TestCar* car = MakeCar({20, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {-20, 0, 0}, &car->root->transform());
    Vec3 last = enemy->transform().Position();
    float longest = 0;
    for (int i = 0; i < 50; ++i) {
        Engine::StepVirtual();
        longest = std::max(longest, Flat(enemy->transform().Position(), last));
        last = enemy->transform().Position();
    }
    // One second: five re-plans, each a hop of at most 10 units (plus a frame's walk).
    EXPECT_GE(enemy->enemyMovement->JumpCount(), 4);
    EXPECT_LE(enemy->enemyMovement->JumpCount(), 6);
    EXPECT_LT(longest, EnemyMovement::kJumpRadius * 2 + 0.5f);
    EXPECT_LT(enemy->transform().Position().x, 0) << "still on its own side";
}

TEST_F(SplitSurfaceTest, SettingTheTargetAgainLeavesOneMovementRoutine) {
    TestCar* car = MakeCar({20, 0, 0});
    EnemyController* enemy = MakeEnemy("M1_Walker", {-20, 0, 0}, &car->root->transform());
    // Whatever each call does at once, five routines must not carry on side by side.
    for (int i = 0; i < 5; ++i) enemy->SetTarget(&car->root->transform());
    // Hops made during the calls themselves are subtracted, so only the routines that carry on are
    // measured: one gives about 5 hops in a second, with one more allowed.
    const int atOnce = enemy->enemyMovement->JumpCount();
    StepSeconds(1.01);
    EXPECT_LE(enemy->enemyMovement->JumpCount() - atOnce, 6) << "five piled-up routines would hop 25 times";
}

}  // namespace
}  // namespace wm::test

#include <cmath>

#include "core/Layers.h"
#include "enemies/EnemyMovement.h"
#include "enemies/EnemyProjectile.h"
#include "enemies/ThrowSimulator.h"
#include "game/enemies/EnemyFixture.h"
#include "platform/physics/Collider.h"

namespace wm::test {
namespace {

using ThrowSimulatorTest = EnemyTest;

struct Arc {
    Vec3 start, end;
};

// For the first arc, with gravity 50 and apex 10, the climb from 4 takes sqrt(2 * 6 / 50) = 0.49 s
// and the fall to 0 takes sqrt(2 * 10 / 50) = 0.63 s, about 1.12 s in all. The third arc starts
// and ends at one point, so it goes straight up and down.
TEST_F(ThrowSimulatorTest, LandsOnTheEndPointAfterPeakingAtTheApexHeight) {
    const Arc arcs[] = {{{0, 4, 0}, {12, 0, -5}}, {{3, 0, 3}, {-20, 0, 8}}, {{0, 4, 0}, {0, 4, 0}}};
    for (const Arc& arc : arcs) {
        GameObject* obj = GameObject::Create("Shot");
        auto* sim = obj->AddComponent<ThrowSimulator>();
        int completed = 0;
        ASSERT_TRUE(sim->Shoot(&obj->transform(), arc.start, arc.end, 50, 10, [&] { ++completed; }));
        // Upward speed divided by gravity is the moment the climb ends.
        EXPECT_NEAR(sim->PointAt(sim->ty / 50).y, 10, 1e-3f) << "the apex";
        const Vec3 landing = sim->PointAt(sim->dat);
        EXPECT_NEAR(landing.x, arc.end.x, 1e-3f);
        EXPECT_NEAR(landing.y, arc.end.y, 1e-3f);
        EXPECT_NEAR(landing.z, arc.end.z, 1e-3f);
        StepSeconds(sim->dat + 0.1);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(sim->IsFlying());
        // The last point set lies at most a frame's flight past the end.
        EXPECT_LT(Vec3::Distance(obj->transform().Position().Flat(), arc.end.Flat()),
                  (Vec3{sim->tx, 0, sim->tz}).Length() * 0.021f + 1e-3f);
    }
}

// With start, apex and end all at height 10, both climb and fall take zero time, and zero gravity
// would mean dividing by zero. Shoot reports both by returning false and leaves nothing in flight.
TEST_F(ThrowSimulatorTest, RefusesAnArcWithoutFlightTimeAndNeverGoesNaN) {
    GameObject* obj = GameObject::Create("Shot");
    auto* sim = obj->AddComponent<ThrowSimulator>();
    // Starting on the apex with the end at the same height: no time in the air.
    EXPECT_FALSE(sim->Shoot(&obj->transform(), {0, 10, 0}, {5, 10, 0}, 50, 10));
    EXPECT_FALSE(sim->Shoot(&obj->transform(), {0, 0, 0}, {5, 0, 0}, 0, 10)) << "no gravity";
    EXPECT_FALSE(sim->IsFlying());

    // An end above the apex cannot be reached: the root is clamped, the arc stops at the apex.
    ASSERT_TRUE(sim->Shoot(&obj->transform(), {0, 4, 0}, {6, 14, 0}, 50, 10));
    EXPECT_TRUE(std::isfinite(sim->dat));
    StepSeconds(1);
    const Vec3 p = obj->transform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// The whole flight would take about 1.12 s, so waiting 2 s after the stop passes the landing time;
// a flight still running would show as a completion or a moved object.
TEST_F(ThrowSimulatorTest, StopEndsTheFlightWithoutTheCompletion) {
    GameObject* obj = GameObject::Create("Shot");
    auto* sim = obj->AddComponent<ThrowSimulator>();
    int completed = 0;
    ASSERT_TRUE(sim->Shoot(&obj->transform(), {0, 4, 0}, {20, 0, 0}, 50, 10, [&] { ++completed; }));
    StepSeconds(0.2);
    sim->Stop();
    const Vec3 stopped = obj->transform().Position();
    StepSeconds(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(obj->transform().Position(), stopped);
}

class EnemyProjectileTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ground = GameObject::Create("Ground");
        ground->SetTag(Tags::Map);
        ground->SetLayer(Layers::Map);
        auto* slab = ground->AddComponent<BoxCollider>();
        // The slab is 1 unit thick and centred at -0.5, which puts its top at height 0, where the
        // shots are aimed.
        slab->SetSize({200, 1, 200});
        slab->SetCenter({0, -0.5f, 0});
    }
    EnemyProjectile* Throw(Vec3 from, Vec3 to, float damage, float blast) {
        GameObject* obj = EnemyModels::BuildProjectile();
        // The position is set before Init because Init is told only the end point; the arc has to
        // start from where the object stands.
        obj->transform().SetPosition(from);
        auto* shot = obj->GetComponent<EnemyProjectile>();
        shot->Init(to, damage, blast);
        return shot;
    }
    GameObject* ground = nullptr;
};

// The near car is 2 units from the landing point, inside the blast of 4, and the far one is 30
// away. Checks at 1.3, 1.8 and 2.4 s fall after the burst at 1.12 s, within the second that
// follows, and beyond it.
TEST_F(EnemyProjectileTest, BurstsOnceOnTheGroundAndHurtsCarsInTheBlastOnly) {
    TestCar* near = MakeCar({2, 0, 10});
    TestCar* far = MakeCar({30, 0, 10});
    EnemyProjectile* shot = Throw({0, 4, 0}, {0, 0, 10}, 7, 4);
    const Ref<EnemyProjectile> alive(shot);
    StepSeconds(1.3);  // up to the apex and down: about 1.12 s
    ASSERT_TRUE(alive);
    EXPECT_TRUE(shot->Exploded());
    EXPECT_EQ(near->hits, 1) << "hurt by the blast without a direct hit";
    EXPECT_FLOAT_EQ(near->damageTaken, 7);
    EXPECT_EQ(far->hits, 0);
    // Still in contact with ground and car for its last second: no second burst.
    StepSeconds(0.5);
    EXPECT_EQ(near->hits, 1);
    StepSeconds(0.6);
    EXPECT_FALSE(alive) << "gone a second after the burst";
}

// The car moves 15 units away after the throw, well outside the blast of 3. The shot must keep the
// point it was given and not follow the car.
TEST_F(EnemyProjectileTest, ACarThatDroveAwayIsSpared) {
    TestCar* car = MakeCar({0, 0, 10});
    Throw({0, 4, 0}, car->root->transform().Position(), 7, 3);
    car->root->transform().SetPosition({15, 0, 10});
    StepSeconds(1.5);
    EXPECT_EQ(car->hits, 0);
}

TEST_F(EnemyProjectileTest, OneThatNeverLandsIsRemovedAfterItsLifetime) {
    GameObject::Destroy(ground);
    // A step lets the destruction of the ground take effect before the shot is thrown.
    Engine::StepVirtual();
    EnemyProjectile* shot = Throw({0, 4, 0}, {0, 0, 10}, 7, 3);
    const Ref<EnemyProjectile> alive(shot);
    // Looks 1 s before the lifetime ends and then 0.5 s after it, so that removal too early fails
    // as well as none.
    StepSeconds(shot->maxLifetime - 1);
    EXPECT_TRUE(alive);
    EXPECT_FALSE(shot->Exploded());
    StepSeconds(1.5);
    EXPECT_FALSE(alive);
}

TEST_F(EnemyProjectileTest, ZombiesInTheWayDoNotSetItOff) {
    EnemyController* zombie = MakeEnemy("M1_Walker", {0, 0, 0});
    // The zombie is held still so that the shot really starts within its triggers.
    zombie->enemyMovement->SetStop(true);
    // Launched from inside the zombie's own hit triggers.
    EnemyProjectile* shot = Throw({0, 1, 0}, {0, 0, 20}, 7, 3);
    StepSeconds(0.1);
    EXPECT_FALSE(shot->Exploded());
}

}  // namespace
}  // namespace wm::test

/*
 * Checks who steers a turret and who hears about it. For the player, the shared aim stick turns
 * the weapon and a JOY_SHOOT event carries the aimed ground point, which the crosshair uses to
 * show or hide its marker. For a rival, an AutoAttack component searches for an enemy, turns the
 * same kind of weapon toward it and works the trigger.
 */
#include "vehicle/WeaponRotate.h"

#include "WeaponFixture.h"
#include "vehicle/WeaponAutoAttack.h"
#include "vehicle/WeaponCrosshair.h"

namespace wm::test {
namespace {

class AimTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        events->Listen({EVENT_TYPE::JOY_SHOOT});
    }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    FloatPair LastAim() const { return events->Payloads<FloatPair>(EVENT_TYPE::JOY_SHOOT).back(); }
};

TEST_F(AimTest, TurretFollowsTheAimStickAndPublishesTheAimedPoint) {
    Loadout({});
    InitPlayer();
    Engine::StepFrames(1);
    // An idle stick still publishes, and the pair (0, 0) stands for no aimed point.
    EXPECT_EQ(LastAim(), FloatPair(0, 0));

    JoyStick::shootVec = {1, 0, 0};
    Engine::StepFrames(1);
    const Vec3 turret = weapon->transform().Position();
    // The point lies 10 units from the turret along the stick, so a stick of (1, 0) shifts x by 10
    // and leaves z alone.
    EXPECT_FLOAT_EQ(LastAim().Item1, turret.x + 10);
    EXPECT_FLOAT_EQ(LastAim().Item2, turret.z);
    EXPECT_NEAR(weapon->transform().Forward().x, 1, 1e-4);

    // A rival's turret built from the same model ignores the player's stick.
    weapon->WeaponDeInit();
    const size_t heard = events->events.size();
    Engine::StepFrames(1);
    EXPECT_EQ(events->events.size(), heard);
}

TEST_F(AimTest, CrosshairShowsOnlyWhileAPointIsAimedAt) {
    GameObject* marker = GameObject::Create("Marker");
    Crosshair* crosshair = GameObject::Create("Crosshair")->AddComponent<Crosshair>();
    crosshair->image = marker;
    Engine::StepFrames(1);
    EventManager::emit(EVENT_TYPE::JOY_SHOOT, nullptr, FloatPair(0, 0));
    EXPECT_FALSE(marker->ActiveSelf());
    EventManager::emit(EVENT_TYPE::JOY_SHOOT, nullptr, FloatPair(3, -2));
    EXPECT_TRUE(marker->ActiveSelf());
    EventManager::emit(EVENT_TYPE::JOY_SHOOT, nullptr);  // no payload: ignored
    EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(AimTest, RivalGunnerFindsTheEnemyTurnsToItAndPullsTheTrigger) {
    weapon->AIWeaponInit(carEntity, 5, 0.2f, {}, "Raider");
    AutoAttack* gunner = carRoot->AddComponent<AutoAttack>();
    gunner->weapon = weapon;
    gunner->enemyLayer = Layers::Mask(Layers::Enemy);
    EnemyController* zombie = Zombie({12, 0, 0}, 1);
    gunner->StartSearchEnemy(&weapon->transform());
    Engine::StepGameSeconds(0.1);
    EXPECT_EQ(gunner->TargetTrans(), &zombie->transform());
    EXPECT_TRUE(gunner->fireActive);
    // The enemy stands on the +x side, which is a yaw of 90.
    EXPECT_NEAR(weapon->transform().EulerAngles().y, 90, 0.5);
    Engine::StepGameSeconds(1.2);  // the trigger follows at the next search; shots land
    EXPECT_GT(Taken(zombie), 0);

    // Out of the scene: the gunner stops the weapon.
    carRoot->SetActive(false);
    // The search is called by hand because the inactive car no longer gets its updates.
    gunner->SearchEnemy();
    EXPECT_FALSE(weapon->IsInvoking());
}

}  // namespace
}  // namespace wm::test

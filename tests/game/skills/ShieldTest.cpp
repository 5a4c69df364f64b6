/*
 * Checks two kinds of shield: a ring whose pieces hurt a zombie, vanish and come back, and a
 * bubble that swallows hits on the car until it breaks. Most ring tests call OnTriggerEnter by
 * hand on a zombie parked away from the ring, so that one chosen piece meets it; one test lets the
 * turning ring reach its target by itself. The bubble tests share the set-up of EnergyShieldTest
 * and send hits through Attacked or Car::Hurt. Waiting times and rates are those of the fixture's
 * Rows.
 */
#include "skills/EnergyShield.h"
#include "skills/RotateShield.h"
#include "skills/RotateShieldController.h"

#include "NovaFixture.h"
#include "platform/particles/ParticleSystem.h"

namespace wm::test {
namespace {

class ShieldTest : public NovaSkillTest {
protected:
    RotateShield* Piece(RotateShieldController* ring, size_t i = 0) { return ring->shields.at(i); }
    // Gives one of the Walker's two matching capsules. It is dereferenced unchecked, so the enemy
    // must have a collider.
    static Collider& Trigger(EnemyController* enemy) { return *enemy->GetComponent<Collider>(); }
};

// Repeats the first-level figures of the ring rows in the fixture, so a change there has to be
// made here too.
struct RingCase {
    const char* name;
    float rate1;
    float back;  // value1
};

TEST_F(ShieldTest, APieceHurtsBurstsAndComesBackAfterValue1) {
    for (const RingCase c : {RingCase{"RotateShield", 1, 3}, RingCase{"LightnigShield", 1.4f, 2.5f},
                             RingCase{"StunShield", 0.8f, 3}}) {
        SCOPED_TRACE(c.name);
        Loadout({});
        InitPlayer();
        auto* ring = Equip<RotateShieldController>(c.name);
        ASSERT_NE(ring, nullptr);
        ASSERT_FALSE(ring->shields.empty());
        EnemyController* zombie = Walker({40, 0, 40}, 1);
        RotateShield* piece = Piece(ring);
        piece->OnTriggerEnter(Trigger(zombie));
        EXPECT_FLOAT_EQ(Taken(zombie), weapon->Damage() * c.rate1);
        EXPECT_TRUE(piece->isHit);
        EXPECT_FALSE(piece->gameObject()->ActiveSelf());
        EXPECT_NE(GameObject::Find("ShieldHit", false), nullptr);  // the burst shows
        // Looks 0.2 s before and 0.2 s after the return time: for a value1 of 2.5, at 2.3 s and at
        // 2.7 s.
        Engine::StepGameSeconds(c.back - 0.2f);
        EXPECT_FALSE(piece->gameObject()->ActiveSelf());
        Engine::StepGameSeconds(0.4f);
        EXPECT_TRUE(piece->gameObject()->ActiveSelf());
        EXPECT_FALSE(piece->isHit);
        GameObject::Destroy(zombie->gameObject());
        weapon->ChangeSkill(0, nullptr);
        // Gives the destroyed zombie a frame to go before the next round places its own.
        Engine::StepFrames(1);
    }
}

TEST_F(ShieldTest, APieceTouchingTwoZombiesAtOnceHurtsOnlyTheFirst) {
    auto* ring = Equip<RotateShieldController>("RotateShield");
    EnemyController* first = Walker({40, 0, 40}, 1);
    EnemyController* second = Walker({40, 0, 41}, 2);
    Piece(ring)->OnTriggerEnter(Trigger(first));
    // No time passes between the two calls, so the piece is already spent when the second zombie
    // touches it.
    Piece(ring)->OnTriggerEnter(Trigger(second));
    EXPECT_GT(Taken(first), 0);
    EXPECT_EQ(Taken(second), 0);
}

TEST_F(ShieldTest, AStunPieceStunsBeforeItDealsItsDamage) {
    auto* ring = Equip<RotateShieldController>("StunShield");
    EnemyController* zombie = Walker({40, 0, 40}, 1);
    // One hit point makes the piece's damage fatal, which is what brings the order of stun and
    // damage to light.
    zombie->curHp = 1;
    Piece(ring)->OnTriggerEnter(Trigger(zombie));
    // The killing damage came second: dying ended the stun it had just been given.
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_FALSE(zombie->isStuning);

    EnemyController* tough = Walker({-40, 0, 40}, 2);
    // Uses another piece because the first is spent for 3 s and no time has been stepped.
    Piece(ring, 1)->OnTriggerEnter(Trigger(tough));
    EXPECT_TRUE(tough->isStuning);
    EXPECT_FLOAT_EQ(Taken(tough), weapon->Damage() * 0.8f);
}

TEST_F(ShieldTest, ReinitialisingTheRingMakesEveryPieceReadyAtOnce) {
    auto* ring = Equip<RotateShieldController>("RotateShield");
    EnemyController* zombie = Walker({40, 0, 40}, 1);
    Piece(ring)->OnTriggerEnter(Trigger(zombie));
    ASSERT_TRUE(Piece(ring)->isHit);
    // InitPlayer alone has to bring the piece back, as its wait of 3 s has not begun to run down.
    InitPlayer();
    EXPECT_FALSE(Piece(ring)->isHit);
    EXPECT_TRUE(Piece(ring)->gameObject()->ActiveSelf());
}

TEST_F(ShieldTest, CorpsesAndOtherThingsDoNotUseAPieceUp) {
    auto* ring = Equip<RotateShieldController>("RotateShield");
    EnemyController* corpse = Walker({40, 0, 40}, 1);
    // Only the flag is set and curHp stays at 1000, so a check on hit points alone would let the
    // piece be used up.
    corpse->isdead = true;
    Piece(ring)->OnTriggerEnter(Trigger(corpse));
    // A collider of the car stands for anything that is not a zombie.
    Piece(ring)->OnTriggerEnter(*carRoot->GetComponentInChildren<Collider>(true));
    EXPECT_FALSE(Piece(ring)->isHit);
    EXPECT_EQ(Taken(corpse), 0);
}

TEST_F(ShieldTest, TheTurningRingFindsAZombieStandingInItsPath) {
    auto* ring = Equip<RotateShieldController>("RotateShield");
    // Beside the ring, a quarter turn away from the nearest piece.
    const Vec3 centre = ring->transform().Position();
    const Vec3 toPiece = Piece(ring)->transform().Position() - centre;
    // Turns the offset of piece 0 by 60 degrees about the upright axis. With y set to 0 the zombie
    // keeps the piece's distance from the centre but stands on the ground.
    const Vec3 beside = Quat::AngleAxis(60, Vec3::Up()) * Vec3(toPiece.x, 0, toPiece.z);
    EnemyController* zombie = Walker({centre.x + beside.x, 0, centre.z + beside.z}, 1);
    const Quat before = ring->transform().LocalRotation();
    // rotateSpeed counts degrees per second, so this is the time of one full turn: 4 s at a speed
    // of 90.
    Engine::StepGameSeconds(360.0 / ring->rotateSpeed);
    EXPECT_FALSE(ring->transform().LocalRotation() == before);
    EXPECT_GT(Taken(zombie), 0);
}

// Starts each test with the bubble fitted and the car at 100 hit points, so a Hurt(10) that gets
// through can be read straight off curHp.
class EnergyShieldTest : public ShieldTest {
protected:
    void SetUp() override {
        ShieldTest::SetUp();
        shield = Equip<EnergyShield>("EnergyShield");
        ASSERT_NE(shield, nullptr);
        Car* carComponent = carRoot->GetComponent<Car>();
        carComponent->curHp = 100;
        carCar = carComponent;
    }
    EnergyShield* shield = nullptr;
    Car* carCar = nullptr;
};

TEST_F(EnergyShieldTest, AbsorbsTwoHitsBreaksOnTheThirdAndRestoresAfterValue2) {
    EXPECT_EQ(weapon->energyShield, shield);
    // Attacked returns false for a hit it absorbs and true for one that goes through. With value1
    // at 3, hits one and two are absorbed and the third breaks the bubble.
    EXPECT_FALSE(shield->Attacked());
    EXPECT_FALSE(shield->Attacked());
    EXPECT_TRUE(shield->Attacked());  // the breaking hit gets through
    EXPECT_TRUE(shield->isBroken);
    EXPECT_FALSE(shield->bubble->ActiveSelf());
    EXPECT_TRUE(shield->Attacked());
    EXPECT_TRUE(shield->hitParticle->IsPlaying());  // broken, it still shows the hit
    Engine::StepGameSeconds(9.8);
    // Hits on a broken bubble do not put its restore off: this one lands at 9.8 s, and at 10.2 s
    // the bubble is whole again, value2 being 10.
    EXPECT_TRUE(shield->Attacked());
    Engine::StepGameSeconds(0.4);
    EXPECT_FALSE(shield->isBroken);
    // A whole bubble has hitCount at value1, not at 0.
    EXPECT_EQ(shield->hitCount, 3);
    EXPECT_TRUE(shield->bubble->ActiveSelf());
    EXPECT_FALSE(shield->Attacked());
}

TEST_F(EnergyShieldTest, TheCarTakesOnlyTheHitsTheShieldLetsThrough) {
    carCar->Hurt(10);
    carCar->Hurt(10);
    EXPECT_FLOAT_EQ(carCar->curHp, 100);
    // The third hit breaks the bubble and the fourth finds it broken. Both reach the car: 100 - 2
    // * 10 = 80.
    carCar->Hurt(10);
    carCar->Hurt(10);
    EXPECT_FLOAT_EQ(carCar->curHp, 80);
}

TEST_F(EnergyShieldTest, WithValue1OneTheFirstHitBreaksIt) {
    SetLevel("EnergyShield", 2);
    // The new level reaches the shield through this init.
    InitPlayer();
    EXPECT_EQ(weapon->energyShield, shield);  // set again after the weapon forgot it
    EXPECT_TRUE(shield->Attacked());
    EXPECT_TRUE(shield->isBroken);
}

TEST_F(EnergyShieldTest, SwitchedOffItStopsAbsorbingAndComesBackWhole) {
    shield->Attacked();
    shield->Attacked();
    shield->Attacked();
    ASSERT_TRUE(shield->isBroken);
    weapon->ChangeSkill(0, nullptr);
    EXPECT_EQ(weapon->energyShield, nullptr);
    carCar->Hurt(10);
    EXPECT_FLOAT_EQ(carCar->curHp, 90);

    Engine::StepGameSeconds(12);  // its restore was cancelled with the object
    // The checks below go on using the pointer from SetUp, so refitting has to bring back the same
    // object.
    weapon->ChangeSkill(-1, Skill("EnergyShield"));
    EXPECT_FALSE(shield->isBroken);
    EXPECT_TRUE(shield->bubble->ActiveSelf());
    EXPECT_FALSE(shield->Attacked());
}

TEST_F(EnergyShieldTest, ReinitialisedWhileBrokenItWaitsForItsRestore) {
    shield->Attacked();
    shield->Attacked();
    shield->Attacked();
    // Unlike a spent ring piece, a broken bubble is not mended by an init, and its restore keeps
    // running: 10.2 s after the break it is whole.
    InitPlayer();
    EXPECT_TRUE(shield->isBroken);
    EXPECT_TRUE(shield->Attacked());
    Engine::StepGameSeconds(10.2);
    EXPECT_FALSE(shield->isBroken);
}

}  // namespace
}  // namespace wm::test

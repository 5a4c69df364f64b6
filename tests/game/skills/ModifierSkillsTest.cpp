/*
 * Fits skills that change the weapon's own numbers and flags, then reads the weapon, its bullets
 * and the car to see what was set and what was taken back. Equip and Unequip work on the weapon's
 * slots, and InitPlayer runs the set-up of the fitted skills again. The later tests depend on that
 * second run: what it clears, what it must not add up and which slot comes first.
 */
#include "skills/ModifierSkills.h"

#include "../weapon/WeaponFixture.h"

namespace wm::test {
namespace {

class ModifierSkillsTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Loadout({});
        InitPlayer();
    }
    // Slot -1 leaves the choice to the weapon. The tests find the first skill fitted in slot 0 and
    // the next in slot 1.
    void Equip(const char* name) { weapon->ChangeSkill(-1, Skill(name)); }
    // Clears slot 0 only, so it undoes Equip just while no other skill is fitted.
    void Unequip() { weapon->ChangeSkill(0, nullptr); }
};

TEST_F(ModifierSkillsTest, EachSkillSetsItsNumbersAndTakesThemBackWhenRemoved) {
    Equip("Critical");
    EXPECT_TRUE(weapon->isCritical);
    EXPECT_FLOAT_EQ(weapon->criticalPer, 0.4f);
    EXPECT_FLOAT_EQ(weapon->criticalRate, 2);
    Unequip();
    EXPECT_FALSE(weapon->isCritical);
    EXPECT_FLOAT_EQ(weapon->criticalPer, 0);
    EXPECT_FLOAT_EQ(weapon->criticalRate, 0);

    Equip("PowerUp");
    // PowerUp's rate of 0.5 comes on top of the base, so damage is Atk * (1 + 0.5) and the rate
    // rests at 0.
    EXPECT_FLOAT_EQ(weapon->Damage(), car->GetStat(CarStatType::Atk) * 1.5f);
    Unequip();
    EXPECT_FALSE(weapon->isPowerUp);
    EXPECT_FLOAT_EQ(weapon->powerUpRate, 0);

    Equip("SplitShot");
    EXPECT_TRUE(weapon->isSplit);
    EXPECT_FLOAT_EQ(weapon->splitAttackRate, 0.5f);
    Unequip();
    EXPECT_FALSE(weapon->isSplit);
    // This one is a plain factor, so its neutral value is 1 and not 0.
    EXPECT_FLOAT_EQ(weapon->splitAttackRate, 1);

    Equip("BigBullet");
    EXPECT_TRUE(weapon->isBigBullet);
    Unequip();
    EXPECT_FALSE(weapon->isBigBullet);

    Equip("Booster");
    Unequip();
    EXPECT_EQ(carEntity->speedUps.back(), 0);
}

TEST_F(ModifierSkillsTest, KnockBackAndPassShotOutliveTheirSkillUntilTheNextInit) {
    Equip("KnockBack");
    Equip("PassShot");
    weapon->ChangeSkill(0, nullptr);
    weapon->ChangeSkill(1, nullptr);
    EXPECT_TRUE(weapon->isKnockback);
    EXPECT_TRUE(weapon->isPassShot);
    Bullet* bullet = weapon->defaultAttack->PopBullet();
    EXPECT_TRUE(bullet->knockbackCallback);
    InitPlayer();
    EXPECT_FALSE(weapon->isKnockback);
    EXPECT_FALSE(weapon->isPassShot);
}

TEST_F(ModifierSkillsTest, InitialisingTwiceIsTheSameAsOnce) {
    Equip("Booster");
    SkillItem* booster = weapon->skillItems[0];
    booster->SkillInit(weapon);
    booster->SkillInit(weapon);
    // Fitting and two more inits make three runs. A rate that piled up would read 0.6 or 0.9.
    for (const float rate : carEntity->speedUps) EXPECT_FLOAT_EQ(rate, 0.3f);
    Equip("PowerUp");
    weapon->skillItems[1]->SkillInit(weapon);
    EXPECT_FLOAT_EQ(weapon->powerUpRate, 0.5f);
}

TEST_F(ModifierSkillsTest, BulletSkillsBeforeTheSplitSlotDoNotSplit) {
    // Slot order decides: "Line" before "SplitShot" reads the flag unset, "RearShot" after it set.
    Loadout({"Line", "SplitShot", "RearShot"});
    InitPlayer();
    EXPECT_FALSE(Bullets(0)->IsSplit());
    EXPECT_TRUE(Bullets(2)->IsSplit());
    EXPECT_TRUE(weapon->defaultAttack->IsSplit());
}

TEST_F(ModifierSkillsTest, SkillPlaysThePlayersLevelAndStaysAtTheTopOnceThere) {
    SetLevel("Line", 2);
    Loadout({"Line"});
    InitPlayer();
    EXPECT_EQ(weapon->skillItems[0]->level, 2);
    // value1 differs between the levels of Line, so it tells which level's numbers the bullets
    // carry.
    EXPECT_FLOAT_EQ(Bullets(0)->skillStat->value1, 2);

    SetLevel("Line", 9);  // past the top: the top block
    InitPlayer();
    EXPECT_FLOAT_EQ(Bullets(0)->skillStat->value1, 4);
    SetLevel("Line", 1);  // the object has played the top: it keeps it
    InitPlayer();
    EXPECT_EQ(weapon->skillItems[0]->level, 4);
    EXPECT_FLOAT_EQ(Bullets(0)->skillStat->value1, 4);
}

}  // namespace
}  // namespace wm::test

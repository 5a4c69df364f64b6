/*
 * Checks how the weapon fills its skill slots, when it fires and how many bullets a volley
 * launches. Tests set up the slots through a saved loadout or ChangeSkill, then either call
 * BulletFire directly or let the fire timer run in stepped game time, and count the bullets in
 * flight per pool. The timer and the trigger are separate: the timer can tick without launching
 * anything until the aim stick, or the rival's own flag, is set. Pools carry bullets over from one
 * volley to the next, so counts depend on what was fired earlier in the same test.
 */
#include "skills/Weapon.h"

#include "WeaponFixture.h"
#include "platform/engine/Templates.h"
#include "skills/ModifierSkills.h"

namespace wm::test {
namespace {

TEST_F(WeaponTest, RunStartRebuildsTheSlotsFromTheSavedLoadout) {
    // Unknown keys and empty ones leave their slot empty; the rest sit where the record says.
    Loadout({"Line", "", "PowerUp", "NoSuchSkill", "", "SideShot"});
    // Six slots are filled from six keys by position, so a key that fails leaves a gap and the
    // later ones do not move up.
    InitPlayer();
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Line", "", "PowerUp", "", "", "SideShot"}));
    // Line takes the place of the default attack, so having it in a slot turns default fire off.
    EXPECT_FALSE(weapon->isDefaultFire);
    EXPECT_TRUE(weapon->isPowerUp);
    // PowerUp has a rate of 0.5 in the table, hence 1 + 0.5 times the car's attack.
    EXPECT_FLOAT_EQ(weapon->Damage(), car->GetStat(CarStatType::Atk) * 1.5f);
    EXPECT_EQ(weapon->KillTag(), "Player");
    EXPECT_TRUE(weapon->isPlayer);

    // The next run with another loadout: what left it is switched off and undone.
    SkillItem* line = weapon->skillItems[0];
    // The Line object is remembered beforehand because its slot is about to be emptied. No
    // WeaponDeInit comes between the two runs: initialising again has to undo the old slots by
    // itself.
    Loadout({"", "DiagonalShot"});
    InitPlayer();
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"", "DiagonalShot", "", "", "", ""}));
    EXPECT_FALSE(line->gameObject()->ActiveSelf());
    EXPECT_TRUE(weapon->isDefaultFire);
    EXPECT_FALSE(weapon->isPowerUp);
    EXPECT_FLOAT_EQ(weapon->Damage(), car->GetStat(CarStatType::Atk));
}

TEST_F(WeaponTest, SkillWithoutTemplateIsLoggedAndLeavesItsSlotEmpty) {
    // Captures entries even though the fixture has muted the log.
    LogCapture log;
    Loadout({"Orphan", "Line"});
    InitPlayer();
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"", "Line", "", "", "", ""}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Skills/Orphan"));

    // RearShot has not been made yet in this test, so equipping it needs the template. TearDown
    // registers it again for later tests.
    Templates::Unregister("Prefab/Skills/RearShot");
    weapon->ChangeSkill(2, Skill("RearShot"));
    EXPECT_EQ(weapon->skillItems[2], nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Skills/RearShot"));
    // A skill that could not be built is not written to the car record either.
    EXPECT_EQ(car->skillkeys[2], "");
}

TEST_F(WeaponTest, InitClearsTheSkillFlagsAndTheDefaultAttackSeesTheSlots) {
    // Set by hand as leftovers from an earlier run. SplitShot touches none of these four, so a
    // flag that is still true would not have been cleared.
    weapon->isKnockback = weapon->isPassShot = weapon->isCritical = weapon->isBigBullet = true;
    Loadout({"SplitShot"});
    InitPlayer();
    EXPECT_FALSE(weapon->isKnockback);
    EXPECT_FALSE(weapon->isPassShot);
    EXPECT_FALSE(weapon->isCritical);
    EXPECT_FALSE(weapon->isBigBullet);
    // The default attack sits outside the slots, yet it has to pick up a split skill equipped in
    // one.
    EXPECT_TRUE(weapon->defaultAttack->IsSplit());
}

struct VolleyCase {
    const char* skill;
    int level;
    size_t skillBullets;  // launched by the skill in one volley
    // 0 for Line, which replaces the default attack; 1 for the other skills.
    size_t defaultBullets;
};

TEST_F(WeaponTest, OneVolleyFiresTheDefaultAttackAndEveryBulletSkillAtItsLevel) {
    // Expected counts are the level times the number of fire points: DiagonalShot at level 2 gives
    // 2 x 2 = 4, SideShot at level 4 gives 4 x 2 = 8, and RearShot at level 3 gives 3 x 1 = 3.
    // Critical launches nothing of its own, so just the default bullet appears.
    const VolleyCase cases[] = {
        {"Line", 1, 1, 0},         {"Line", 4, 4, 0},         {"DiagonalShot", 2, 4, 1},
        {"RearShot", 3, 3, 1},     {"SideShot", 4, 8, 1},     {"Critical", 1, 0, 1},
    };
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(std::string(c.skill) + " level " + std::to_string(c.level));
        SetLevel(c.skill, c.level);
        Loadout({c.skill});
        InitPlayer();
        JoyStick::isShootTouch = true;
        // Counted after InitPlayer, once slot 0 holds this case's skill, and subtracted below so
        // that the one BulletFire call is what gets measured.
        const size_t defaultBefore = Flying(weapon->defaultAttack);
        const size_t skillBefore = Flying(Bullets(0));
        weapon->BulletFire();
        EXPECT_EQ(Flying(Bullets(0)) - skillBefore, c.skillBullets);
        EXPECT_EQ(Flying(weapon->defaultAttack) - defaultBefore, c.defaultBullets);
        // The stick is still held, so without stopping the timer here new volleys would keep the
        // pools from emptying during the wait.
        weapon->WeaponDeInit();
        Engine::StepGameSeconds(1.1);  // every bullet back in its pool
        EXPECT_EQ(Flying(weapon->defaultAttack), 0u);
    }
}

TEST_F(WeaponTest, VolleysRunOnTheTimerButFireOnlyWhileTheAimStickIsHeld) {
    Loadout({});
    InitPlayer();
    Engine::StepGameSeconds(0.9);
    EXPECT_EQ(Flying(weapon->defaultAttack), 0u);
    // The timer is running although nothing was launched; the missing stick touch is what holds
    // fire back.
    EXPECT_TRUE(weapon->IsInvoking(Weapon::kFireCall));

    JoyStick::isShootTouch = true;
    weapon->attackRate = 0.3f;
    // Restarts the timer so that the new rate counts from now, with the first volley at time 0.
    weapon->FireRoutine();
    // Ending between 0.9 and 1.2 keeps the count away from a volley boundary. The first bullet
    // must also still be in flight, so a much longer window would lose bullets from the count.
    Engine::StepGameSeconds(0.95);  // volleys at 0, 0.3, 0.6 and 0.9
    EXPECT_EQ(Flying(weapon->defaultAttack), 4u);
}

TEST_F(WeaponTest, FireSpeedUpShortensTheIntervalAndRestartsTheTimerWithAVolley) {
    Loadout({});
    InitPlayer();
    weapon->attackRate = 0.5f;
    JoyStick::isShootTouch = true;
    weapon->ChangeSkill(-1, Skill("FireSpeedUp"));
    // The table rate of 0.2 takes a fifth off: 0.5 x (1 - 0.2) = 0.4.
    EXPECT_FLOAT_EQ(weapon->FireInterval(), 0.4f);
    Engine::StepFrames(1);
    EXPECT_EQ(Flying(weapon->defaultAttack), 1u);
    // Slightly more than one 0.4 s interval, enough for exactly one more volley.
    Engine::StepGameSeconds(0.41);
    EXPECT_EQ(Flying(weapon->defaultAttack), 2u);

    // Taking it off restarts the timer again, with an immediate volley.
    weapon->ChangeSkill(0, nullptr);
    EXPECT_FLOAT_EQ(weapon->fireSpeedUp, 0);
    // One frame is far less than the restored 0.5 s interval, so a third bullet this soon can come
    // only from the restart.
    Engine::StepFrames(1);
    EXPECT_EQ(Flying(weapon->defaultAttack), 3u);
}

// Works on the fields directly and needs no loadout. A speed-up of 1.5 would give 1 x (1 - 1.5) =
// -0.5, which the minimum catches, while 0.25 gives a plain 0.75.
TEST_F(WeaponTest, FireIntervalNeverDropsBelowItsMinimum) {
    weapon->attackRate = 0;
    EXPECT_FLOAT_EQ(weapon->FireInterval(), Weapon::kMinFireInterval);
    weapon->attackRate = 1;
    weapon->fireSpeedUp = 1.5f;
    EXPECT_FLOAT_EQ(weapon->FireInterval(), Weapon::kMinFireInterval);
    weapon->fireSpeedUp = 0.25f;
    EXPECT_FLOAT_EQ(weapon->FireInterval(), 0.75f);
}

TEST_F(WeaponTest, ChangeSkillEquipsRemovesAndSavesTheLoadout) {
    Loadout({});
    InitPlayer();
    LogCapture log;

    // With -1 the skill goes to the first empty slot, here 0, while the next call names slot 3 and
    // leaves 1 and 2 open.
    weapon->ChangeSkill(-1, Skill("Line"));
    weapon->ChangeSkill(3, Skill("RearShot"));
    EXPECT_EQ(std::vector<std::string>(car->skillkeys.begin(), car->skillkeys.end()),
              (std::vector<std::string>{"Line", "", "", "RearShot", "", ""}));

    // Already equipped: nothing changes and nothing is saved.
    weapon->ChangeSkill(1, Skill("Line"));
    EXPECT_TRUE(log.Contains(Weapon::kAlreadyEquipped));
    EXPECT_EQ(weapon->skillItems[1], nullptr);

    // Slot 5 is reached only through -1; addressed directly nothing is placed.
    weapon->ChangeSkill(5, Skill("SideShot"));
    EXPECT_TRUE(log.Contains(Weapon::kSlotOutOfRange));
    EXPECT_EQ(weapon->skillItems[5], nullptr);

    // The four skills fill the gaps in order: slots 1 and 2, then 4 and 5, stepping over RearShot
    // in 3.
    for (const char* name : {"SideShot", "DiagonalShot", "PowerUp", "BigBullet"}) weapon->ChangeSkill(-1, Skill(name));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Line", "SideShot", "DiagonalShot", "RearShot", "PowerUp",
                                                     "BigBullet"}));
    // All six full: -1 replaces the skill in slot 0.
    SkillItem* line = weapon->skillItems[0];
    weapon->ChangeSkill(-1, Skill("Critical"));
    EXPECT_EQ(weapon->skillItems[0]->skillName, "Critical");
    EXPECT_FALSE(line->gameObject()->ActiveSelf());

    // A null skill empties the slot, undoes the skill's effect and clears its saved key; the other
    // slots keep theirs.
    weapon->ChangeSkill(4, nullptr);
    EXPECT_FALSE(weapon->isPowerUp);
    EXPECT_EQ(car->skillkeys[4], "");
    EXPECT_EQ(car->skillkeys[0], "Critical");
}

TEST_F(WeaponTest, SkillObjectIsMadeOnceAndReusedWhenEquippedAgain) {
    Loadout({});
    InitPlayer();
    weapon->ChangeSkill(-1, Skill("SideShot"));
    SkillItem* first = weapon->skillItems[0];
    weapon->ChangeSkill(0, nullptr);
    weapon->ChangeSkill(2, Skill("SideShot"));
    // Same pointer as before, though in another slot: the object is kept by skill, not by slot,
    // and is switched on again instead of being built anew.
    EXPECT_EQ(weapon->skillItems[2], first);
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_EQ(weapon->skillObjectDic.size(), 1u);
}

TEST_F(WeaponTest, DeInitStopsVolleysAndUndoesTheSlots) {
    Loadout({"Critical", "FireSpeedUp", "KnockBack"});
    InitPlayer();
    weapon->WeaponDeInit();
    EXPECT_FALSE(weapon->isPlayer);
    EXPECT_FALSE(weapon->isCritical);
    EXPECT_FALSE(weapon->isKnockback);
    EXPECT_FLOAT_EQ(weapon->fireSpeedUp, 0);
    // Without a name this asks about any pending call, not just the fire timer.
    EXPECT_FALSE(weapon->IsInvoking());
    for (SkillItem* item : weapon->skillItems) {
        // Slots may be empty or still hold their item after the shutdown; what counts is that an
        // item left there is switched off.
        if (item) {
            EXPECT_FALSE(item->gameObject()->ActiveSelf()) << item->skillName;
        }
    }
}

TEST_F(WeaponTest, RivalWeaponFiresOnlyWhileItsTriggerIsPulled) {
    weapon->AIWeaponInit(carEntity, 7, 0.5f, {"RearShot"}, "Raider");
    EXPECT_FLOAT_EQ(weapon->Damage(), 7);
    EXPECT_EQ(weapon->KillTag(), "Raider");
    EXPECT_FALSE(weapon->IsInvoking());  // its AutoAttack starts the timer

    weapon->AiFireRoutine();
    // The timer's first tick passes here with the trigger up, so no bullet leaves.
    Engine::StepFrames(2);
    EXPECT_EQ(Flying(weapon->defaultAttack), 0u);
    weapon->isAiFire = true;
    // Half a second takes in a single tick of the timer, so the default attack and RearShot launch
    // one bullet each.
    Engine::StepGameSeconds(0.5);
    EXPECT_EQ(Flying(weapon->defaultAttack), 1u);
    EXPECT_EQ(Flying(Bullets(0)), 1u);
    // The rival's name travels with the bullet, so a kill can be credited to it and not to the
    // player.
    EXPECT_EQ(weapon->defaultAttack->activeList[0]->killTag, "Raider");
}

}  // namespace
}  // namespace wm::test

/*
 * Checks the drone skills by equipping them in the weapon scene, stepping game time and reading
 * back what they leave behind: zombies' health, targets, shots in flight and recorded events. An
 * equipped skill sits in a weapon slot, its DroneController trails the car, and the body held in
 * `drone` does the attacking on its own timers. Stepped seconds add up within a test, so a wait
 * often stops just short of a due moment and the next one crosses it. Levels are set before the
 * skill is equipped or initialised again, since an upgrade is expected to count from then.
 */
#include "DroneTestFixture.h"

namespace wm::test {
namespace {

// Distance over the ground: the height at which a drone flies does not count.
float Flat(Vec3 a, Vec3 b) { return (a - b).Flat().Length(); }

TEST_F(DroneTest, EveryDroneSkillHasATemplateWithItsBody) {
    for (const std::string& name : DroneTemplates::Names()) {
        DroneController* controller = Equip(name.c_str());
        ASSERT_NE(controller, nullptr) << name;
        EXPECT_NE(controller->drone, nullptr) << name;
        EXPECT_EQ(controller->transform().Parent(), nullptr) << name << " should leave the weapon's hierarchy";
        // Taken off before the next name, so that each template is checked with no other drone
        // beside it.
        Unequip(name.c_str());
    }
}

TEST_F(DroneTest, TheDroneTrailsTheCarAndSwingsItsBodyRoundIt) {
    DroneController* controller = Equip("AssistantDrone");
    carRoot->transform().SetPosition({10, 0, 0});
    Seconds(1);
    EXPECT_LT(Flat(controller->transform().Position(), weapon->transform().Position()), 0.5f);
    const Vec3 before = controller->drone->transform().Position();
    Seconds(0.5);
    const Vec3 after = controller->drone->transform().Position();
    // 100 degrees a second turns the body well round its circle in half a second.
    EXPECT_GT(Flat(before, after), 1.0f);
    EXPECT_NEAR(Flat(after, weapon->transform().Position()), 2.5f, 0.3f);
}

TEST_F(DroneTest, MinigunRakesTheNearestZombieEveryThreeTenthsOfASecond) {
    EnemyController* near = Walker({4, 0, 0}, 1);
    EnemyController* far = Walker({12, 0, 0}, 2);
    DroneController* controller = Equip("MinigunDrone");
    const float shot = Truncated(weapon->Damage() * 0.25f);
    // A shot truncated to 0 would let the damage comparison below pass without a single hit.
    ASSERT_GT(shot, 0);

    // The first check comes two seconds after the drone is equipped.
    Seconds(1.9);
    EXPECT_EQ(near->curHp, kHp);
    Seconds(0.85);  // shots at 2.0, 2.3 and 2.6
    EXPECT_FLOAT_EQ(kHp - near->curHp, 3 * shot);
    // At 12 units the far zombie is also inside the level 1 range of 15, so it is spared because
    // the other one is nearer, not because it is out of reach.
    EXPECT_EQ(far->curHp, kHp);
    EXPECT_EQ(controller->Target(), &near->transform());

    const std::vector<FloatingDamageData> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.back().text, std::to_string(static_cast<int>(shot)));
    EXPECT_EQ(texts.back().color, MinigunDrone::kTextColor);
    EXPECT_EQ(texts.back().size, 40);
    EXPECT_FLOAT_EQ(texts.back().worldPos.y, near->transform().Position().y + 1);
}

TEST_F(DroneTest, MinigunKeepsShootingADeadTargetUntilTheNextSearch) {
    const float shot = Truncated(weapon->Damage() * 0.25f);
    // Health for exactly two shots, so the third one lands on a corpse.
    EnemyController* near = Walker({4, 0, 0}, 1, 2, 2 * shot);
    EnemyController* far = Walker({12, 0, 0}, 2);
    Equip("MinigunDrone");
    Seconds(2.75);  // three shots at the near one: dead at the second, hit again at the third
    EXPECT_TRUE(near->IsDead());
    // Health goes on falling below zero: it ends at minus one shot, which makes three shots lost
    // from a start of two.
    EXPECT_FLOAT_EQ(2 * shot - near->curHp, 3 * shot);
    EXPECT_EQ(Texts().size(), 3u);
    EXPECT_EQ(far->curHp, kHp);
    // The search at 3 s passes the corpse over.
    Seconds(0.5);
    EXPECT_GT(kHp - far->curHp, 0);
}

TEST_F(DroneTest, MinigunOutOfRangeFindsNothing) {
    // Well past the level 1 range of 15, and three seconds take in the first check at 2 s.
    EnemyController* zombie = Walker({40, 0, 0}, 1);
    DroneController* controller = Equip("MinigunDrone");
    Seconds(3);
    EXPECT_EQ(zombie->curHp, kHp);
    EXPECT_EQ(controller->Target(), nullptr);
}

TEST_F(DroneTest, ADroneTooFarFromTheCarAtACheckFliesBackWithoutFiring) {
    EnemyController* zombie = Walker({10, 0, 0}, 1);
    DroneController* controller = Equip("MinigunDrone");
    // Stops 0.04 s before the first check at 2 s, so the drone has no time to catch up with the
    // car before it is due.
    Seconds(1.96);
    // The car races off just before the check; the drone is left more than 20 units behind.
    carRoot->transform().SetPosition({60, 0, 0});
    Seconds(0.2);
    EXPECT_EQ(zombie->curHp, kHp);
    // The weapon itself becomes the target, which is how the flight back shows from outside.
    EXPECT_EQ(controller->Target(), &weapon->transform());
}

TEST_F(DroneTest, MinigunDamageFollowsTheSkillLevel) {
    // Level 2 has rate1 0.5 against 0.25 on level 1. The wait of 2.1 s below covers the shot at
    // 2.0 but not the one at 2.3.
    SetLevel("MinigunDrone", 2);
    EnemyController* zombie = Walker({4, 0, 0}, 1);
    Equip("MinigunDrone");
    Seconds(2.1);
    EXPECT_FLOAT_EQ(kHp - zombie->curHp, Truncated(weapon->Damage() * 0.5f));
}

TEST_F(DroneTest, AssistantFiresOneShotPerFirePointAtOnceAndThenEveryInterval) {
    AssistantDrone* drone = Body<AssistantDrone>(Equip("AssistantDrone"));
    ASSERT_NE(drone, nullptr);
    ASSERT_EQ(drone->fireTrans.size(), 4u);
    EXPECT_EQ(drone->activeList.size(), 4u);
    EXPECT_EQ(drone->MadeCount(), static_cast<size_t>(AssistantDrone::kPoolBatch));
    // Each shot leaves along its fire point.
    for (size_t i = 0; i < 4; ++i) {
        const DroneBullet* bullet = drone->activeList[i].Get();
        ASSERT_NE(bullet, nullptr);
        EXPECT_GT(Vec3::Dot(bullet->m_rig->Velocity(), drone->fireTrans[i]->Forward()), 29.0f);
    }
    Seconds(1.1);  // a one-second life: all back in the pool
    EXPECT_EQ(drone->activeList.size(), 0u);
    // 1.3 s in all, just past the second salvo at 1.2 s. The made count stays at one batch because
    // that salvo reuses the shots handed back.
    Seconds(0.2);
    EXPECT_EQ(drone->activeList.size(), 4u);
    EXPECT_EQ(drone->MadeCount(), static_cast<size_t>(AssistantDrone::kPoolBatch));
}

TEST_F(DroneTest, AssistantShotsDealTruncatedDamageWithTheWeaponsKillTag) {
    // Damage 9 x rate1 0.5 is 4 a shot.
    MakeRival(9, {"AssistantDrone"});
    DroneController* controller = nullptr;
    // MakeRival fills the slots from its keys, so there is no Equip result to use and the drone
    // has to be looked up. Slots may be empty.
    for (SkillItem* item : weapon->skillItems)
        if (item) controller = dynamic_cast<DroneController*>(item);
    ASSERT_NE(controller, nullptr);
    const Vec3 muzzle = Body<AssistantDrone>(controller)->fireTrans[0]->Position();
    // Straight ahead of the first fire point, with 4 health and one hit trigger: one shot of 4
    // leaves exactly 0. The salvo has already been fired but has not moved yet, as no time has
    // been stepped since.
    EnemyController* zombie = Walker({muzzle.x, 0, muzzle.z + 6}, 1, 1, 4);
    Seconds(0.3);
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_FLOAT_EQ(zombie->curHp, 0);
    const auto kills = events->Payloads<std::string>(EVENT_TYPE::INGAME_KILLENEMY);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], "Rival");
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().text, "4");
    EXPECT_EQ(Texts().back().color, Color::Red());
}

TEST_F(DroneTest, AssistantShotsPassOverTheDeadAndHitTheLiving) {
    DroneBullet* bullet = Templates::Instantiate(DroneTemplates::kBulletPath)->GetComponent<DroneBullet>();
    int returned = 0;
    bullet->Init([&](DroneBullet*) { ++returned; });
    EnemyController* corpse = Walker({0, 0, 3}, 1);
    // Marked dead without losing health, so that any hit on it would show in curHp.
    corpse->isdead = true;
    EnemyController* living = Walker({0, 0, 8}, 2);
    bullet->transform().SetPosition({0, 1, 0});
    bullet->Fire(1, &carRoot->transform(), 6, "Player");
    Seconds(0.4);
    EXPECT_EQ(corpse->curHp, kHp);
    // This zombie has two hit triggers but is hurt once: the shot is spent on the first contact.
    EXPECT_FLOAT_EQ(kHp - living->curHp, 6);
    EXPECT_EQ(returned, 1);
    Seconds(1);
    EXPECT_EQ(returned, 1) << "the cancelled lifetime must not hand it back again";
}

// The drone's shot ends against the arena's walls as a bullet does: one flash, one hand-back,
// nothing behind the wall hurt, and its cancelled life never hands it back twice.
TEST_F(DroneTest, AssistantShotsEndAgainstTheArenasWalls) {
    events->Listen({EVENT_TYPE::VFX_SHOWVFX});
    GameObject* wall = GameObject::Create("Wall", nullptr, false);
    wall->SetTag(Tags::Map);
    wall->transform().SetPosition({0, 0, 5});
    // The box is centred on the ground and 4 high, so it reaches up to 2 and stands across a shot
    // flying at height 1. The zombie at z 8 is behind it.
    wall->AddComponent<BoxCollider>()->SetSize({10, 4, 0.5f});
    wall->SetActive(true);
    EnemyController* behind = Walker({0, 0, 8}, 1);
    DroneBullet* bullet = Templates::Instantiate(DroneTemplates::kBulletPath)->GetComponent<DroneBullet>();
    int returned = 0;
    bullet->Init([&](DroneBullet*) { ++returned; });
    bullet->transform().SetPosition({0, 1, 0});
    bullet->Fire(2, &carRoot->transform(), 6, "Player");
    Seconds(0.4);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(events->Count(EVENT_TYPE::VFX_SHOWVFX), 1);
    ASSERT_NE(bullet->body, nullptr);
    EXPECT_FALSE(bullet->body->ActiveSelf());
    EXPECT_EQ(behind->curHp, kHp);
    Seconds(2);
    EXPECT_EQ(returned, 1);
}

TEST_F(DroneTest, SwitchingADroneOffStopsItsTimers) {
    for (const std::string& name : DroneTemplates::Names()) {
        SCOPED_TRACE(name);
        DroneController* controller = Equip(name.c_str());
        ASSERT_NE(controller, nullptr);
        Seconds(0.5);
        Unequip(name.c_str());
        // Read after the skill has left its slot, so ChangeSkill must leave the controller and its
        // body alive.
        EXPECT_FALSE(controller->drone->IsInvoking());
        EXPECT_FALSE(controller->IsInvoking());
    }
    EnemyController* zombie = Walker({3, 0, 0}, 1);
    // Longer than the wait for a first minigun check (2 s), a salvo (1.2 s) or another mine (3 s),
    // so a timer left running would have had its turn.
    Seconds(5);
    EXPECT_EQ(zombie->curHp, kHp);
}

TEST_F(DroneTest, ReinitialisingKeepsTheRhythmButAnUpgradeTakesEffect) {
    AssistantDrone* drone = Body<AssistantDrone>(Equip("AssistantDrone"));
    Seconds(0.5);
    // Equipping another skill initialises every slot again: no extra salvo.
    Equip("Critical");
    EXPECT_EQ(drone->activeList.size(), 4u);
    Seconds(0.75);  // the salvo of 1.2 s is due on the old rhythm
    // At 1.25 s the first salvo has expired and the one of 1.2 s is out. Had the rhythm restarted
    // at 0.5 s, the next salvo would be due at 1.7 s and the list would be empty here.
    EXPECT_EQ(drone->activeList.size(), 4u);

    SetLevel("AssistantDrone", 2);
    InitPlayer();  // the next run starts with the upgrade: a salvo at once, then every second
    // The four shots of 1.2 s are still flying when the upgraded salvo joins them.
    EXPECT_EQ(drone->activeList.size(), 8u);
    Seconds(1.02);
    // A lower bound, because the shots fired at the upgrade run out at about the moment the next
    // salvo leaves.
    EXPECT_GE(drone->activeList.size(), 4u);
    EXPECT_EQ(drone->skillStat->value1, 1);
}

TEST_F(DroneTest, DronesGoAwayWithTheirCar) {
    MineDrone* drone = Body<MineDrone>(Equip("MineDrone"));
    ASSERT_NE(drone, nullptr);
    // A Ref turns false once its object is destroyed, where the plain pointer would dangle.
    const Ref<MineDrone> alive(drone);
    // The drone is not parented to the car, so it does not go down with the car's hierarchy and
    // has to be removed by other means.
    GameObject::Destroy(carRoot);
    Seconds(0.1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Mine>(true).empty());
}

}  // namespace
}  // namespace wm::test

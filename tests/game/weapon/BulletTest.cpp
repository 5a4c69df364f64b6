/*
 * Checks a bullet's life from the pool through its hits and back, including critical, passing,
 * splitting and knockback shots. Pop takes a bullet that carries the weapon's current flags and
 * fires it, and most tests then call OnTriggerEnter themselves, so the order of hits is exact and
 * needs no physics. Only the last test lets bullets fly through the physics world. Damage is read
 * from the enemies, and the pool's active list shows which bullets are still in flight.
 */
#include "skills/Bullet.h"

#include "WeaponFixture.h"
#include "skills/FirePoints.h"

namespace wm::test {
namespace {

// Bullets straight from the default attack's pool, with the weapon's current flags.
class BulletTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Loadout({});
        InitPlayer();
        events->Listen({EVENT_TYPE::INGMAE_FLOATTEXT});
    }
    Bullet* Pop() {
        Bullet* bullet = weapon->defaultAttack->PopBullet();
        bullet->Fire(1, &weapon->transform(), weapon->killTag);
        return bullet;
    }
    // A bullet counts as returned only when it has left the active list and its object is switched
    // off; either one alone would be a half-finished return.
    bool Returned(Bullet* bullet) const {
        const auto& list = weapon->defaultAttack->activeList;
        return std::find(list.begin(), list.end(), bullet) == list.end() && !bullet->gameObject()->ActiveSelf();
    }
    // Bullets carry whole damage, so the fraction is dropped in the expectation too: 12.7 would
    // become 12.
    float Base() const { return static_cast<float>(static_cast<int>(weapon->Damage())); }
};

TEST_F(BulletTest, HitHurtsTheEnemyWithTheWeaponsTagAndEndsTheFlight) {
    EnemyController* zombie = Zombie({0, 0, 20}, 1);
    Bullet* bullet = Pop();
    bullet->OnTriggerEnter(ColliderOf(zombie));
    EXPECT_FLOAT_EQ(Taken(zombie), Base());
    EXPECT_TRUE(Returned(bullet));
    const auto texts = events->Payloads<FloatingDamageData>(EVENT_TYPE::INGMAE_FLOATTEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::to_string(static_cast<int>(Base())));
    EXPECT_EQ(texts[0].color, Color::White());
    EXPECT_EQ(texts[0].size, 40);
}

struct CriticalCase {
    bool enabled;
    float chance;
    int expectedMin, expectedMax;  // critical hits out of 1000
};

TEST_F(BulletTest, CriticalChanceCountsOneExtraTenthAndNeedsTheFlag) {
    // The ranges centre on 100 and 500 hits in 1000. That fits ten equal outcomes, 0 to 9, where
    // those up to chance x 10 count: only 0 for a chance of 0, and 0 to 4 for 0.45.
    const CriticalCase cases[] = {{true, 0, 60, 140}, {true, 0.45f, 420, 580}, {true, 1, 1000, 1000},
                                  {false, 1, 0, 0}};
    for (const CriticalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.chance) + (c.enabled ? " on" : " off"));
        Bullet* bullet = Pop();
        bullet->isCritical = c.enabled;
        bullet->persentage = c.chance;
        bullet->criticalRate = 3;
        bullet->damage = 10;
        int critical = 0;
        // A critical hit gives 10 x 3 = 30 and a normal one 10, so comparing with 30 counts the
        // critical ones.
        for (int i = 0; i < 1000; ++i) critical += bullet->GetCriticalDamage() == 30;
        EXPECT_GE(critical, c.expectedMin);
        EXPECT_LE(critical, c.expectedMax);
        bullet->RemoveBullet();
    }
    const auto texts = events->Payloads<FloatingDamageData>(EVENT_TYPE::INGMAE_FLOATTEXT);
    // Each call reports one text, so the first two cases fill indexes 0 to 1999 and the third
    // begins at 2000.
    EXPECT_EQ(texts[2000].color, Color::Red());  // the always-critical case
}

TEST_F(BulletTest, PassThroughHitsThreeEnemiesWithFallingDamage) {
    weapon->isPassShot = true;
    const float rate = Skill("PassShot")->GetSkillStat(Skill("PassShot")->level).rate1;
    EnemyController* a = Zombie({0, 0, 10}, 1);
    EnemyController* b = Zombie({0, 0, 12}, 2);
    EnemyController* c = Zombie({0, 0, 14}, 3);
    EnemyController* d = Zombie({0, 0, 16}, 4);
    Bullet* bullet = Pop();
    const float base = bullet->damage;
    // The third hit ends the flight, so the fourth enemy gets nothing. With a base of 10 and a
    // rate of 0.5, the damage would be 10, 5 and 2.5.
    for (EnemyController* e : {a, b, c, d}) bullet->OnTriggerEnter(ColliderOf(e));
    EXPECT_FLOAT_EQ(Taken(a), base);
    EXPECT_FLOAT_EQ(Taken(b), base * rate);
    EXPECT_FLOAT_EQ(Taken(c), base * rate * rate);
    EXPECT_FLOAT_EQ(Taken(d), 0);
    EXPECT_TRUE(Returned(bullet));
}

TEST_F(BulletTest, PassingBulletNeverHitsTheSameEnemyTwiceInARow) {
    weapon->isPassShot = true;
    EnemyController* a = Zombie({0, 0, 10}, 1);
    EnemyController* b = Zombie({0, 0, 12}, 2);
    Bullet* bullet = Pop();
    bullet->OnTriggerEnter(ColliderOf(a));
    const float first = Taken(a);
    bullet->OnTriggerEnter(ColliderOf(a));
    EXPECT_FLOAT_EQ(Taken(a), first);
    bullet->OnTriggerEnter(ColliderOf(b));
    bullet->OnTriggerEnter(ColliderOf(a));  // back to the first after another: it counts
    EXPECT_GT(Taken(a), first);
    // The hits on a, b and a again count; the immediate repeat on a does not.
    EXPECT_EQ(bullet->hitCount, 3);
}

TEST_F(BulletTest, DeadEnemiesAndBulletsWithoutOwnerAreIgnoredButWallsStopEverything) {
    EnemyController* corpse = Zombie({0, 0, 10}, 1);
    corpse->isdead = true;
    Bullet* bullet = Pop();
    bullet->OnTriggerEnter(ColliderOf(corpse));
    EXPECT_FLOAT_EQ(Taken(corpse), 0);
    EXPECT_FALSE(Returned(bullet));

    EnemyController* zombie = Zombie({0, 0, 12}, 2);
    // The callback is kept aside so that the same bullet can get its owner back before it meets
    // the wall.
    const BulletCallBack owner = bullet->triggerCallback;
    bullet->triggerCallback = nullptr;
    bullet->OnTriggerEnter(ColliderOf(zombie));
    EXPECT_FLOAT_EQ(Taken(zombie), 0);

    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag(Tags::Map);
    auto* wallCollider = wall->AddComponent<BoxCollider>();
    bullet->triggerCallback = owner;
    bullet->OnTriggerEnter(*wallCollider);
    EXPECT_TRUE(Returned(bullet));
    EXPECT_FALSE(bullet->body->ActiveSelf());
}

TEST_F(BulletTest, SplitHappensOnTheFirstHitOnlyWithUnboostedTruncatedDamage) {
    Loadout({"PowerUp", "SplitShot", "PassShot"});
    InitPlayer();
    const float boosted = static_cast<float>(static_cast<int>(weapon->Damage()));
    // The share is taken from the plain damage field and not from the boosted Damage(), then
    // truncated: 15 would give 7.5 and so 7.
    const float half = static_cast<float>(static_cast<int>(weapon->damage * 0.5f));
    ASSERT_GT(boosted, weapon->damage);
    EnemyController* a = Zombie({0, 0, 10}, 1);
    EnemyController* b = Zombie({0, 0, 12}, 2);
    Bullet* bullet = Pop();
    EXPECT_FLOAT_EQ(bullet->damage, boosted);
    bullet->transform().SetRotation(Quat::Euler(0, 30, 0));
    bullet->OnTriggerEnter(ColliderOf(a));
    ASSERT_EQ(weapon->defaultAttack->activeList.size(), 3u);  // the passing parent and its two halves
    Bullet* left = weapon->defaultAttack->activeList[1];
    Bullet* right = weapon->defaultAttack->activeList[2];
    EXPECT_TRUE(left->isSplit);
    EXPECT_FLOAT_EQ(left->damage, half);
    // The halves leave at right angles to the parent's heading of 30: 30 - 90 = -60, read as 300,
    // and 30 + 90 = 120.
    EXPECT_NEAR(left->transform().EulerAngles().y, 300, 0.01);
    EXPECT_NEAR(right->transform().EulerAngles().y, 120, 0.01);
    EXPECT_EQ(left->BeforeEnemy(), a);

    // A half never hits the enemy its parent split on, and never splits again.
    left->OnTriggerEnter(ColliderOf(a));
    EXPECT_FLOAT_EQ(Taken(a), boosted);
    bullet->OnTriggerEnter(ColliderOf(b));  // the parent passes on: no second split
    EXPECT_EQ(weapon->defaultAttack->activeList.size(), 3u);
    // This half was barred only from a, so b is a valid hit. The active list staying at three
    // shows that it flies on and adds no halves of its own.
    right->OnTriggerEnter(ColliderOf(b));
    EXPECT_EQ(right->hitCount, 1);
    EXPECT_EQ(weapon->defaultAttack->activeList.size(), 3u);
}

TEST_F(BulletTest, BulletFromThePoolCarriesOnlyTheFlagsSetNow) {
    weapon->isKnockback = weapon->isPassShot = weapon->isCritical = weapon->isBigBullet = true;
    weapon->criticalPer = 0.3f;
    weapon->criticalRate = 2;
    Bullet* bullet = Pop();
    EXPECT_TRUE(bullet->knockbackCallback && bullet->passCallback && bullet->isCritical);
    EXPECT_FLOAT_EQ(bullet->persentage, 0.3f);
    EXPECT_EQ(bullet->transform().LocalScale(), Vec3(2, 2, 2));
    bullet->RemoveBullet();

    // The flags are cleared before the next Pop, because a bullet takes them over as it leaves the
    // pool. Only a reused bullet can reveal a flag or scale left from its earlier flight.
    weapon->isKnockback = weapon->isPassShot = weapon->isCritical = weapon->isBigBullet = false;
    Bullet* again = Pop();
    ASSERT_EQ(again, bullet);  // the last one handed back comes out first
    EXPECT_FALSE(again->knockbackCallback || again->passCallback || again->isCritical);
    EXPECT_EQ(again->transform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(BulletTest, SplitDamageIsTheTruncatedBaseShare) {
    weapon->AIWeaponInit(carEntity, 7, 0.5f, {"SplitShot"}, "Raider");
    // 7 x 0.5 = 3.5 here, while the halves below carry the truncated 3.
    EXPECT_FLOAT_EQ(weapon->SplitDamage(), 3.5f);
    EnemyController* zombie = Zombie({0, 0, 10}, 1);
    Pop()->OnTriggerEnter(ColliderOf(zombie));
    // Without PassShot the parent goes back to the pool on its hit, which leaves just the two
    // halves.
    ASSERT_EQ(weapon->defaultAttack->activeList.size(), 2u);
    for (const Bullet* half : weapon->defaultAttack->activeList) {
        EXPECT_FLOAT_EQ(half->damage, 3);
        EXPECT_EQ(half->killTag, "Raider");
    }
}

TEST_F(BulletTest, KnockbackReachesEveryEnemyHit) {
    std::vector<GameObject*> pushed;
    EnemyController* zombie = Zombie({0, 0, 10}, 1);
    Bullet* bullet = Pop();
    bullet->knockbackCallback = [&](GameObject* go) { pushed.push_back(go); };
    bullet->OnTriggerEnter(ColliderOf(zombie));
    EXPECT_EQ(pushed, std::vector<GameObject*>{zombie->gameObject()});
}

TEST_F(BulletTest, ReturningTheSameBulletTwiceIsHarmless) {
    Bullet* bullet = Pop();
    bullet->RemoveBullet();
    bullet->RemoveBullet();
    // The idle count equals one batch only if the second call adds nothing; a bullet stored twice
    // could later be handed to two shots at once.
    EXPECT_EQ(weapon->defaultAttack->bulletPool->IdleCount(), BulletItem::kPoolBatch);
}

TEST_F(BulletTest, FirePointsOfABatchFollowTheTable) {
    FireTransController* controller = weapon->defaultAttack->fireTransControllers[0];
    // Batches of 0 and 5 have no entry, and the answer is an empty list.
    EXPECT_TRUE(FireTransController::PointsFor(0).empty());
    EXPECT_TRUE(FireTransController::PointsFor(5).empty());
    const auto bullets = weapon->defaultAttack->GetBullets(3);
    const std::vector<Bullet*> batch(bullets.begin(), bullets.end());
    controller->Fire(batch, "Player");
    // Bullet i of a batch of three starts at the point with this index, so the first takes point 1
    // and the last takes point 0.
    const int expected[] = {1, 2, 0};
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 p = controller->fireTransArr[static_cast<size_t>(expected[i])]->Position();
        EXPECT_LT(Vec3::Distance(batch[i]->transform().Position(), p), 1e-4f) << i;
    }
}

// Through the physics world: a volley reaches a zombie ahead, a very fast shot does not
// skip a thin one, and a wall takes the bullet back.
TEST_F(BulletTest, FlyingBulletsHitThroughThePhysicsWorld) {
    EnemyController* ahead = Zombie({0, 0, 12}, 1);
    JoyStick::isShootTouch = true;  // the timer's first volley goes out at once
    // At a speed of 30 the 12 units take about 0.4 s, so the first volley has landed. The exact
    // match also requires that no second hit has been added yet.
    Engine::StepGameSeconds(0.45);
    EXPECT_FLOAT_EQ(Taken(ahead), Base());

    ahead->gameObject()->SetActive(false);
    // Steps of 12 units would put the bullet near 12 and then 24, on either side of this target at
    // 20, so a test of end positions alone would miss it.
    EnemyController* thin = Zombie({0, 0, 20}, 2, 0.1f);
    Bullet* fast = weapon->defaultAttack->PopBullet();
    fast->bulletSpeed = 600;  // 12 units a step
    fast->transform().SetPosition(weapon->transform().Position());
    fast->Fire(1, &weapon->transform(), "Player");
    Engine::StepGameSeconds(0.2);
    EXPECT_FLOAT_EQ(Taken(thin), Base());
    // The bullet object is pooled and will be used again, so its normal speed is put back.
    fast->bulletSpeed = 30;

    thin->gameObject()->SetActive(false);
    // The trigger is released so that no new volleys join the single bullet under test.
    JoyStick::isShootTouch = false;
    // Built inactive so that its tag, place and size are set before it takes part in collisions.
    GameObject* wall = GameObject::Create("Wall", nullptr, false);
    wall->SetTag(Tags::Map);
    wall->transform().SetPosition({0, 0, 8});
    wall->AddComponent<BoxCollider>()->SetSize({10, 4, 0.5f});
    wall->SetActive(true);
    Bullet* stopped = Pop();
    stopped->transform().SetPosition(weapon->transform().Position());
    // The wall is about 8 units away, roughly 0.27 s of flight, so half a second leaves room to
    // spare.
    Engine::StepGameSeconds(0.5);
    EXPECT_TRUE(Returned(stopped));
}

}  // namespace
}  // namespace wm::test

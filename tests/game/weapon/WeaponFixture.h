/*
 * Builds the scene that the weapon tests run in and gives them short helpers for driving it and
 * reading it back. SetUp clears the shared engine state and registers the templates, then makes
 * the skill table and the car record, and last the car itself, because BuildCar hands the weapon a
 * pointer into that table. A test usually writes slot keys into the car record with Loadout,
 * passes the record to the weapon with InitPlayer, steps the engine, and then reads slots, pools
 * or zombie hit points. TearDown clears the same shared state, so one test's scene does not leak
 * into the next.
 */
#pragma once
// A scene at 50 frames a second with a car whose turret carries the weapon as the game
// fits it, a small skill table of its own, the bullet and skill templates, and stand-in
// zombies that keep the damage they take.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Layers.h"
#include "core/ResourceManager.h"
#include "data/CarInfo.h"
#include "data/InfoTables.h"
#include "data/SkillInfoTable.h"
#include "enemies/EnemyController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "skills/Bullet.h"
#include "skills/BulletItem.h"
#include "skills/SkillTemplates.h"
#include "skills/Weapon.h"
#include "support/EventRecorder.h"
#include "support/GameWorldReset.h"
#include "vehicle/Car.h"
#include "vehicle/WeaponTemplates.h"
#include "world/CarBody.h"
#include "world/JoyStick.h"
#include "world/LivingEntity.h"

namespace wm::test {

// A car body that remembers the speed bonus it was last given.
class SpeedProbe : public LivingEntity {
public:
    // Rates are kept in call order, so a test can check how many times the bonus was set as well
    // as its last value.
    std::vector<float> speedUps;
    void SpeedUp(float rate) override { speedUps.push_back(rate); }
};

class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldAt50Fps();
        JoyStick::ResetShared();
        ResourceManager::Instance().ClearCache();
        // A fixed seed makes chance-based skills draw the same sequence on each run.
        Random::Seed(7);
        Log::SetMuted(true);
        WeaponTemplates::RegisterBullet();
        SkillTemplates::RegisterAll();
        // Must come before BuildCar, which copies the raw table pointer into the weapon and its
        // default attack.
        skills = std::make_unique<SkillInfoTable>(SkillRows(), nullptr);
        car = std::make_unique<CarInfo>(CarRow());
        BuildCar();
        events = GameObject::Create("Events")->AddComponent<EventRecorder>();
    }
    void TearDown() override {
        // The scene goes first, while the skill table and car record that the weapon points to are
        // still alive; those are freed later, with the fixture.
        Engine::Reset();
        EventManager::clear();
        TweenManager::Reset();
        JoyStick::ResetShared();
        ResourceManager::Instance().ClearCache();
        // Registered again because a test may have unregistered a skill template, and the registry
        // outlives the fixture.
        SkillTemplates::RegisterAll();
        Log::SetMuted(false);
    }

    // Values left out stay 0, so a row states just the numbers its skill needs.
    static SkillTableData Row(const std::string& id, const std::string& name, SkillType type, int level,
                              float value1 = 0, float rate1 = 0, float rate2 = 0) {
        SkillTableData row;
        row.id = id;
        row.name = name;
        row.skilltype = type;
        row.level = level;
        row.value1 = value1;
        row.rate1 = rate1;
        row.rate2 = rate2;
        return row;
    }

    // Bullet skills fire value1 bullets per fire point set at level value1.
    static std::vector<SkillTableData> SkillRows() {
        // The four rows of a bullet skill share one id and name and differ in value1: DiagonalShot
        // is B2 four times, with value1 running from 1 to 4. A test picks the strength with
        // SetLevel, not through the level column, which is 1 in each row.
        std::vector<SkillTableData> rows;
        int n = 0;
        for (const char* name : {"Line", "DiagonalShot", "RearShot", "SideShot"}) {
            const std::string id = "B" + std::to_string(++n);
            for (int level = 1; level <= 4; ++level)
                rows.push_back(Row(id, name, SkillType::Bullet, 1, static_cast<float>(level)));
        }
        // For the stat skills rate1 is a fraction: 0.5 here turns an attack of 10 into 15.
        rows.push_back(Row("S1", "PowerUp", SkillType::Stat, 1, 0, 0.5f));
        rows.push_back(Row("S2", "FireSpeedUp", SkillType::Stat, 1, 0, 0.2f));
        rows.push_back(Row("S3", "Booster", SkillType::Stat, 1, 0, 0.3f));
        rows.push_back(Row("M1", "Critical", SkillType::Bullet, 1, 0, 0.4f, 2.0f));
        rows.push_back(Row("M2", "KnockBack", SkillType::Bullet, 1));
        rows.push_back(Row("M3", "PassShot", SkillType::Bullet, 1, 0, 0.5f));
        rows.push_back(Row("M4", "SplitShot", SkillType::Bullet, 1, 0, 0.5f));
        rows.push_back(Row("M5", "BigBullet", SkillType::Bullet, 1));
        rows.push_back(Row("X1", "Orphan", SkillType::Bullet, 1, 1));  // no template
        return rows;
    }

    // Tests that compare damage read the attack back through GetStat instead of repeating the 10
    // written here.
    static CarTableData CarRow() {
        CarTableData row;
        row.id = "C001";
        row.name = "C001";
        row.car = "Rustler";
        row.hp = 100;
        row.movspd = 12;
        row.atk = 10;
        row.atkspd = 0.5f;
        row.gold = 1;
        return row;
    }

    // The root is created inactive and switched on in the last step but one, so the car goes live
    // with its tower head, weapon and skill tables already in place. New wiring belongs before
    // SetActive.
    void BuildCar() {
        GameObject* root = GameObject::Create("Rustler", nullptr, false);
        root->SetTag(Tags::Player);
        carEntity = root->AddComponent<SpeedProbe>();
        Car* carComponent = root->AddComponent<Car>();
        GameObject* bodyObj = GameObject::Create("Body", &root->transform());
        CarBody* body = bodyObj->AddComponent<CarBody>();
        GameObject* head = GameObject::Create("TowerHead", &bodyObj->transform());
        head->transform().SetLocalPosition({0, 1.4f, 0});
        // Set before Equip, which is handed this body to fit the weapon to.
        body->towerHead = &head->transform();
        weapon = WeaponTemplates::Equip(root, *carComponent, *body);
        // Weapon and default attack hold separate table pointers, so both have to be set. They
        // borrow the table; the fixture owns it.
        weapon->skillTable = skills.get();
        weapon->defaultAttack->skillTable = skills.get();
        root->SetActive(true);
        carRoot = root;
    }

    // The result is borrowed from the table and must not be deleted. SetLevel below needs a name
    // that is in the table, since it writes through the entry directly.
    const SkillInfo* Skill(const std::string& name) const { return skills->GetInfo(name).get(); }
    void SetLevel(const std::string& name, int level) { skills->GetInfo(name)->level = level; }

    // Pads a short list with empty keys and cuts a long one, so {"", "DiagonalShot"} becomes a
    // full set of slots with one filled. It changes the car record alone; the weapon follows at
    // the next InitPlayer.
    void Loadout(std::vector<std::string> keys) {
        keys.resize(CarInfo::kSkillSlots);
        car->SetSkill(keys);
    }
    void InitPlayer() { weapon->WeaponInit(carEntity, car.get(), true); }

    // Null both for an empty slot and for a skill that is not a BulletItem. Flying counts null as
    // 0, so volley tests can ask about any kind of skill without checking first.
    BulletItem* Bullets(int slot) const { return dynamic_cast<BulletItem*>(weapon->skillItems[static_cast<size_t>(slot)]); }
    size_t Flying(const BulletItem* item) const { return item ? item->activeList.size() : 0; }

    // An empty slot gives "", which keeps positions aligned with the slot numbers.
    std::vector<std::string> SlotNames() const {
        std::vector<std::string> out;
        for (const SkillItem* item : weapon->skillItems) out.push_back(item ? item->skillName : "");
        return out;
    }

    // A zombie stand-in with plenty of hit points on the enemy layer.
    EnemyController* Zombie(Vec3 at, int id, float radius = 0.6f) {
        // Stays inactive until the collider, stats and hit points are set, so the enemy is
        // complete when it enters the scene.
        GameObject* obj = GameObject::Create("Zombie" + std::to_string(id), nullptr, false);
        obj->SetTag(Tags::Enemy);
        obj->SetLayer(Layers::Enemy);
        obj->transform().SetPosition(at);
        auto* col = obj->AddComponent<CapsuleCollider>();
        col->SetRadius(radius);
        col->SetHeight(2);
        // With height 2 and its centre 1 up, the capsule reaches from the given position to 2
        // above it, so the position marks the feet.
        col->SetCenter({0, 1, 0});
        auto* enemy = obj->AddComponent<EnemyController>();
        enemy->statInfo = std::make_shared<EnemyStatInfo>(EnemyStatTableData{});
        enemy->curHp = 1000;
        enemy->enemyId = id;
        obj->SetActive(true);
        return enemy;
    }
    // Relies on the 1000 hit points set in Zombie: 985 left means 15 taken. Change both numbers
    // together.
    static float Taken(const EnemyController* enemy) { return 1000 - enemy->curHp; }
    static Collider& ColliderOf(EnemyController* enemy) { return *enemy->GetComponent<Collider>(); }
    // The floating numbers published so far (listen to INGMAE_FLOATTEXT first).
    std::vector<FloatingDamageData> Texts() const {
        return events->Payloads<FloatingDamageData>(EVENT_TYPE::INGMAE_FLOATTEXT);
    }

    std::unique_ptr<SkillInfoTable> skills;
    std::unique_ptr<CarInfo> car;
    // Scene objects, not freed by the fixture; the pointers are good until Engine::Reset in
    // TearDown.
    GameObject* carRoot = nullptr;
    SpeedProbe* carEntity = nullptr;
    Weapon* weapon = nullptr;
    EventRecorder* events = nullptr;
};

}  // namespace wm::test

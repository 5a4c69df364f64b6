#pragma once
// The weapon scene with the drone templates and two levels of each drone skill, zombies
// built like the game's (a Rigidbody and two hit triggers), and a rival weapon whose
// damage and kill tag are set outright.

#include <cmath>
#include <string>
#include <vector>

#include "../weapon/WeaponFixture.h"
#include "platform/engine/Templates.h"
#include "skills/AssistantDrone.h"
#include "skills/DroneBullet.h"
#include "skills/DroneController.h"
#include "skills/DroneTemplates.h"
#include "skills/Mine.h"
#include "skills/MineDrone.h"
#include "skills/MinigunDrone.h"

namespace wm::test {

class DroneTest : public WeaponTest {
protected:
    static constexpr float kHp = 1000;

    void SetUp() override {
        WeaponTest::SetUp();
        RegisterDroneSkills();
        std::vector<SkillTableData> rows = SkillRows();
        // Minigun: value1 range, value2 search interval; mine and assistant: value1 interval; rate1 damage.
        rows.push_back(Drone("D1", "MinigunDrone", 15, 1, 0.25f));
        rows.push_back(Drone("D1", "MinigunDrone", 20, 0.5f, 0.5f));
        rows.push_back(Drone("D2", "MineDrone", 3, 0, 0.5f));
        rows.push_back(Drone("D2", "MineDrone", 2, 0, 1));
        rows.push_back(Drone("D3", "AssistantDrone", 1.2f, 0, 0.5f));
        rows.push_back(Drone("D3", "AssistantDrone", 1, 0, 1));
        skills = std::make_unique<SkillInfoTable>(rows, nullptr);
        weapon->skillTable = skills.get();
        weapon->defaultAttack->skillTable = skills.get();
        Loadout({});
        InitPlayer();
        events->Listen({EVENT_TYPE::INGMAE_FLOATTEXT, EVENT_TYPE::INGAME_KILLENEMY});
    }

    static SkillTableData Drone(const std::string& id, const std::string& name, float value1, float value2,
                                float rate1) {
        SkillTableData row = Row(id, name, SkillType::Drone, 1, value1, rate1);
        row.value2 = value2;
        row.deskey = name + "_Lv";
        return row;
    }

    DroneController* Equip(const char* name) {
        weapon->ChangeSkill(-1, Skill(name));
        for (SkillItem* item : weapon->skillItems)
            if (item && item->skillName == name) return dynamic_cast<DroneController*>(item);
        return nullptr;
    }
    void Unequip(const char* name) {
        for (int i = 0; i < Weapon::kSlotCount; ++i) {
            const SkillItem* item = weapon->skillItems[static_cast<size_t>(i)];
            if (item && item->skillName == name) weapon->ChangeSkill(i, nullptr);
        }
    }
    // The player's weapon made a rival's: a fixed damage and another kill tag.
    void MakeRival(float damage, const std::vector<std::string>& keys, const std::string& tag = "Rival") {
        weapon->WeaponDeInit();
        weapon->AIWeaponInit(carEntity, damage, 1, keys, tag);
    }
    template <typename T>
    static T* Body(DroneController* controller) {
        return controller ? dynamic_cast<T*>(controller->drone) : nullptr;
    }

    // A zombie as the game builds it, standing with its feet at `at`.
    EnemyController* Walker(Vec3 at, int id, int colliders = 2, float hp = kHp) {
        GameObject* obj = GameObject::Create("Walker" + std::to_string(id), nullptr, false);
        obj->SetTag(Tags::Enemy);
        obj->SetLayer(Layers::Enemy);
        obj->transform().SetPosition(at);
        auto* rig = obj->AddComponent<Rigidbody>();
        rig->SetKinematic(true);
        for (int i = 0; i < colliders; ++i) {
            auto* col = obj->AddComponent<CapsuleCollider>();
            col->SetTrigger(true);
            col->SetRadius(0.6f);
            col->SetHeight(2);
            col->SetCenter({0, 1, 0});
        }
        auto* enemy = obj->AddComponent<EnemyController>();
        enemy->statInfo = std::make_shared<EnemyStatInfo>(EnemyStatTableData{});
        enemy->curHp = hp;
        enemy->enemyId = id;
        obj->SetActive(true);
        return enemy;
    }
    static void Seconds(double s) { Engine::StepGameSeconds(s); }
    static float Truncated(float v) { return std::trunc(v); }
};

}  // namespace wm::test

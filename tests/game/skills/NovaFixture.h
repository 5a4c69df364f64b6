/*
 * Builds the scene the nova and shield tests run in. SetUp registers the templates and points the
 * weapon and its default attack at a table made from Rows, then empties the loadout and
 * initialises. A test then calls Equip to fit a skill and get its component, and Walker to place
 * something for it to hit. The damage and times the tests expect are worked out from the figures
 * in Rows.
 */
#pragma once
// The weapon scene with the nova, magic ball and shield templates, a skill table of
// their own and zombie stand-ins built like the real ones: a dynamic body and two
// matching hit triggers, so a query lists each zombie twice.

#include <string>
#include <vector>

#include "../weapon/WeaponFixture.h"
#include "platform/engine/Engine.h"
#include "skills/NovaAndShieldSkills.h"

namespace wm::test {

class NovaSkillTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        RegisterNovaAndShieldSkills();
        skills = std::make_unique<SkillInfoTable>(Rows(), nullptr);
        // The fixture keeps ownership and hands out raw pointers. Both holders are repointed, or
        // one would go on reading the table of the base fixture.
        weapon->skillTable = skills.get();
        weapon->defaultAttack->skillTable = skills.get();
        Loadout({});
        InitPlayer();
    }

    // Rows fills this by position, and values left out are 0: {3, 10} is value1 3, value2 10 and
    // rate1 0.
    struct Stat {
        float value1 = 0, value2 = 0, value3 = 0, value4 = 0, rate1 = 0;
    };

    static void Add(std::vector<SkillTableData>& rows, const std::string& id, const std::string& name, SkillType type,
                    const std::vector<Stat>& levels) {
        for (const Stat& s : levels) {
            SkillTableData row;
            row.id = id;
            row.name = name;
            row.skilltype = type;
            // The level column is 1 in each row, so a level is told by its place among the rows of
            // one id. SetLevel("FireNova", 2) reaches the second FireNova entry.
            row.level = 1;
            row.value1 = s.value1;
            row.value2 = s.value2;
            row.value3 = s.value3;
            row.value4 = s.value4;
            row.rate1 = s.rate1;
            rows.push_back(row);
        }
    }

    static std::vector<SkillTableData> Rows() {
        std::vector<SkillTableData> rows;
        Add(rows, "N1", "FireNova", SkillType::Nova, {{4, 8, 1.5f, 0.5f, 0.3f}, {3, 20, 2, 0.5f, 0.5f}});
        Add(rows, "N2", "ThunderNova", SkillType::Nova, {{5, 8, 0.8f, 0, 0.8f}});
        Add(rows, "N3", "BlizzardNova", SkillType::Nova, {{6, 8, 1.5f, 0, 0}});
        Add(rows, "B1", "FireBall", SkillType::MagicBall, {{2.5f, 1.5f, 0.5f, 0, 0.15f}});
        Add(rows, "B2", "IceBall", SkillType::MagicBall, {{2.5f, 0.6f, 0, 0, 0.2f}, {2, 1, 0, 0, 0.4f}});
        Add(rows, "B3", "StunBall", SkillType::MagicBall, {{3, 0.5f, 0, 0, 0}});
        Add(rows, "R1", "RotateShield", SkillType::Shield, {{3, 0, 0, 0, 1}, {1.5f, 0, 0, 0, 2}});
        Add(rows, "R2", "LightnigShield", SkillType::Shield, {{2.5f, 0, 0, 0, 1.4f}});
        Add(rows, "R3", "StunShield", SkillType::Shield, {{3, 0.8f, 0, 0, 0.8f}});
        Add(rows, "E1", "EnergyShield", SkillType::Shield, {{3, 10}, {1, 5}});
        return rows;
    }

    // Searches the slots by name, since the weapon chose the slot. Returns null both when no slot
    // holds the name and when the item found is not a T.
    template <typename T>
    T* Equip(const std::string& name) {
        weapon->ChangeSkill(-1, Skill(name));
        for (SkillItem* item : weapon->skillItems)
            if (item && item->skillName == name) return dynamic_cast<T*>(item);
        return nullptr;
    }

    // A zombie stand-in as the game builds them.
    EnemyController* Walker(Vec3 at, int id) {
        // Created inactive and switched on last, so that it wakes with its colliders, stat info
        // and id in place.
        GameObject* obj = GameObject::Create("Walker" + std::to_string(id), nullptr, false);
        obj->SetTag(Tags::Enemy);
        obj->SetLayer(Layers::Enemy);
        obj->transform().SetPosition(at);
        auto* rig = obj->AddComponent<Rigidbody>();
        rig->SetUseGravity(false);
        rig->SetConstraints(kFreezeRotation | kFreezePositionY);
        for (int i = 0; i < 2; ++i) {
            auto* col = obj->AddComponent<CapsuleCollider>();
            col->SetTrigger(true);
            col->SetRadius(0.6f);
            col->SetHeight(2);
            // Half the height of 2, so the capsule stands on the object's position and spans y 0
            // to 2.
            col->SetCenter({0, 1, 0});
        }
        auto* enemy = obj->AddComponent<EnemyController>();
        enemy->statInfo = std::make_shared<EnemyStatInfo>(EnemyStatTableData{});
        // Tests that need a kill lower this themselves.
        enemy->curHp = 1000;
        enemy->enemyId = id;
        obj->SetActive(true);
        return enemy;
    }
};

}  // namespace wm::test

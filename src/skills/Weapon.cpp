/*
 * Holds a car's skill slots and fires them on a repeating timer. Initialisation stores the car's
 * numbers, fills the slots, then sets up the default attack. Skill objects are created once per
 * name and cached; leaving a slot only switches them off. Player and AI fire use separate timers
 * but share FireVolley.
 */
#include "skills/Weapon.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "data/CarInfo.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "presentation/SoundManager.h"
#include "skills/BulletItem.h"
#include "skills/SkillItem.h"
#include "world/JoyStick.h"
#include "world/LivingEntity.h"


namespace wm {

const SkillInfoTable& Weapon::Table() const { return skillTable ? *skillTable : TableManager::SkillInfoTable(); }

// With a car record the attack stat is read afresh on each call; AI weapons use the stored damage.
// A stat of 100 with powerUpRate 0.2 gives 120.
float Weapon::Damage() const {
    if (!carInfo) return damage;
    const float atk = carInfo->GetStat(CarStatType::Atk);
    return isPowerUp ? atk + atk * powerUpRate : atk;
}

// A rate of 0.5 s with fireSpeedUp 0.2 gives 0.4 s. The floor keeps a large speed-up from bringing
// the interval to zero or below.
float Weapon::FireInterval() const { return std::max(attackRate * (1 - fireSpeedUp), kMinFireInterval); }

void Weapon::WeaponInit(LivingEntity* car, CarInfo* info, bool player) {
    if (!info) {
        Log::Error("Weapon.WeaponInit: no car record");
        return;
    }
    // Cleared before the slots are built, because the skills set these flags again in SkillInit.
    isCritical = isPowerUp = isSplit = isKnockback = isBigBullet = isPassShot = false;
    curCar = car;
    energyShield = nullptr;
    isDefaultFire = true;
    carInfo = info;
    damage = info->GetStat(CarStatType::Atk);
    attackRate = info->GetStat(CarStatType::Aspd);
    fireSpeedUp = 0;
    isPlayer = player;
    killTag = kPlayerKillTag;
    BuildSlots(std::vector<std::string>(info->skillkeys.begin(), info->skillkeys.end()));
    // After the slots, so the default attack sees the flags they set (split, say).
    if (defaultAttack) defaultAttack->SkillInit(this);
    // Comes last so the timer uses the fireSpeedUp left by the skills.
    FireRoutine();
}

void Weapon::AIWeaponInit(LivingEntity* car, float aiDamage, float aiAttackRate,
                          const std::vector<std::string>& skillkeys, const std::string& aiKillTag) {
    curCar = car;
    // Without a record, Damage falls back to the stored value and SaveLoadout does nothing.
    carInfo = nullptr;
    damage = aiDamage;
    attackRate = aiAttackRate;
    fireSpeedUp = 0;
    killTag = aiKillTag;
    BuildSlots(skillkeys);
    if (defaultAttack) defaultAttack->SkillInit(this);
}

// Works in three passes: resolve the keys, switch off what is no longer wanted, then fill the
// slots. Empty and unknown keys leave their slot empty.
void Weapon::BuildSlots(const std::vector<std::string>& keys) {
    const SkillInfoTable& table = Table();
    std::array<const SkillInfo*, kSlotCount> wanted{};
    for (size_t i = 0; i < kSlotCount && i < keys.size(); ++i) {
        const std::string& key = keys[i];
        if (key.empty() || !table.IsExist(key)) continue;
        // Looks at earlier slots only, so the first of two equal keys wins.
        const bool twice = std::any_of(wanted.begin(), wanted.begin() + static_cast<long>(i),
                                       [&](const SkillInfo* s) { return s && s->name == key; });
        if (twice) {
            Log::Warning("Weapon: skill \"" + key + "\" is in the loadout twice; slot " + std::to_string(i) +
                         " stays empty");
            continue;
        }
        wanted[i] = table.GetInfo(key).get();
    }
    // Skills that left the loadout are switched off first, which undoes what they set.
    for (SkillItem*& item : skillItems) {
        if (!item) continue;
        const bool kept = std::any_of(wanted.begin(), wanted.end(),
                                      [&](const SkillInfo* s) { return s && s->name == item->skillName; });
        if (!kept) {
            Deactivate(item);
            item = nullptr;
        }
    }
    // In slot order: a skill sees the flags set by the slots before it.
    for (size_t i = 0; i < kSlotCount; ++i) {
        // A skill that merely changed slot gets its same cached object back.
        skillItems[i] = wanted[i] ? GetSkillObject(*wanted[i]) : nullptr;
        if (skillItems[i]) skillItems[i]->SkillInit(this);
    }
}

void Weapon::WeaponDeInit() {
    isPlayer = false;
    curCar = nullptr;
    isDefaultFire = true;
    isAiFire = false;
    isKnockback = false;
    fireSpeedUp = 0;
    // The items stay in their slots, switched off, and can be reused by the next initialisation.
    for (SkillItem* item : skillItems) Deactivate(item);
    CancelInvoke(kAiFireCall);
    CancelInvoke(kFireCall);
}

void Weapon::FireRoutine() {
    CancelInvoke();
    // The interval is fixed when the timer starts; a later change of fireSpeedUp needs another
    // call to this method.
    InvokeRepeating(kFireCall, 0, FireInterval(), [this] { BulletFire(); });
}

void Weapon::AiFireRoutine() {
    // Repeated calls leave a running timer alone; restarting it would fire at once each time.
    if (IsInvoking(kAiFireCall)) return;
    CancelInvoke();
    InvokeRepeating(kAiFireCall, 0, FireInterval(), [this] { AiFire(); });
}

void Weapon::BulletFire() {
    if (!JoyStick::isShootTouch || !isPlayer) return;
    FireVolley();
    SoundManager::PlaySfx(SoundType::In_Bullet_Default);
}

void Weapon::AiFire() {
    if (isAiFire) FireVolley();
}

void Weapon::FireVolley() {
    if (isDefaultFire && defaultAttack) defaultAttack->Fire();
    for (SkillItem* item : skillItems) {
        if (!item || !item->gameObject()->ActiveSelf()) continue;
        // Only bullet skills fire with the volley; novas, for instance, pulse on their own timer.
        if (item->SkillInfo() && item->SkillInfo()->skillType == SkillType::Bullet) item->Fire();
    }
}

void Weapon::ChangeSkill(int index, const SkillInfo* skill) {
    if (skill) {
        if (IsHaveSkill(*skill)) {
            Log::Warning(kAlreadyEquipped);
            return;
        }
        if (index >= 0 && index < kSlotCount - 1) {
            Deactivate(skillItems[static_cast<size_t>(index)]);
            skillItems[static_cast<size_t>(index)] = GetSkillObject(*skill);
        } else if (index == -1) {
            // Index -1 means any slot: the first empty one, or slot 0 with its skill replaced when
            // all are full.
            auto slot = std::find(skillItems.begin(), skillItems.end(), nullptr);
            if (slot == skillItems.end()) {
                slot = skillItems.begin();
                Deactivate(*slot);
            }
            *slot = GetSkillObject(*skill);
        } else {
            Log::Warning(kSlotOutOfRange);
        }
        // Every skill is set up again, which is why SkillInit has to be repeatable.
        for (SkillItem* item : skillItems) {
            if (item) item->SkillInit(this);
        }
    } else {
        if (index < 0 || index >= kSlotCount || !skillItems[static_cast<size_t>(index)]) {
            Log::Warning(std::string(kSlotOutOfRange) + ": slot " + std::to_string(index) + " holds no skill");
            return;
        }
        Deactivate(skillItems[static_cast<size_t>(index)]);
        skillItems[static_cast<size_t>(index)] = nullptr;
    }
    SaveLoadout();
}

void Weapon::SaveLoadout() {
    if (!carInfo) return;
    // Keeps the length of the car's list; an empty slot is saved as an empty key.
    std::vector<std::string> keys(carInfo->skillkeys.size());
    for (size_t i = 0; i < keys.size() && i < skillItems.size(); ++i) {
        if (skillItems[i]) keys[i] = skillItems[i]->skillName;
    }
    carInfo->SetSkill(keys);
}

bool Weapon::IsHaveSkill(const SkillInfo& skill) const {
    return std::any_of(skillItems.begin(), skillItems.end(),
                       [&](const SkillItem* item) { return item && item->skillName == skill.name; });
}

SkillItem* Weapon::GetSkillObject(const SkillInfo& info) {
    // A cached object is returned without SkillInit; BuildSlots and ChangeSkill call it
    // afterwards.
    if (const auto it = skillObjectDic.find(info.name); it != skillObjectDic.end()) {
        it->second->gameObject()->SetActive(true);
        return it->second;
    }
    const auto path = ResourceManager::MakePath(kSkillFolder, info.name);
    GameObject* copy = path ? ResourceManager::Instance().Instantiate(*path, &transform()) : nullptr;
    if (!copy) {
        Log::Error("Weapon: no skill template \"" + std::string(kSkillFolder) + info.name +
                   "\"; the slot stays empty");
        return nullptr;
    }
    SkillItem* item = copy->GetComponent<SkillItem>();
    if (!item) {
        Log::Error("Weapon: skill template \"" + *path + "\" carries no skill; the slot stays empty");
        GameObject::Destroy(copy);
        return nullptr;
    }
    if (item->skillName != info.name) {
        if (!item->skillName.empty())
            Log::Warning("Weapon: skill template \"" + *path + "\" plays \"" + item->skillName + "\"; using \"" +
                         info.name + "\"");
        item->skillName = info.name;
    }
    // Table and name must be set before SkillInit, which looks the record up with them.
    item->skillTable = skillTable;
    copy->SetActive(true);
    item->SkillInit(this);
    skillObjectDic[info.name] = item;
    return item;
}

void Weapon::CarSpeedUp(float rate) {
    if (curCar) curCar->SpeedUp(rate);
}

// Switching off runs the skill's DeInit and cancels its timers, while the object stays cached.
void Weapon::Deactivate(SkillItem* item) {
    if (item) item->gameObject()->SetActive(false);
}

void Weapon::OnDisable() { isAiFire = false; }

}  // namespace wm

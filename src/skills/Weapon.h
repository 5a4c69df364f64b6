#pragma once
// A car's armament, the player's and each rival's alike: the numbers every shot is built
// from (damage, volley interval, the flags and rates the modifier skills set), the six
// skill slots and the volley timer. A volley fires the default attack and every bullet
// skill in the slots; the other skills run on their own timers once initialised.
//
// Use:
//   player car   WeaponInit(car, carInfo, true) at every run start rebuilds the slots from
//                the record's loadout and starts the timer; a volley does something only
//                while the aim stick is held. WeaponDeInit() when another car is chosen.
//   loadout      ChangeSkill(slot or -1, info) equips, ChangeSkill(slot, nullptr) removes;
//                both save the loadout into the car record.
//   rival car    AIWeaponInit(car, damage, interval, keys, tag); its AutoAttack pulls the
//                trigger (isAiFire) and starts the timer (AiFireRoutine).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace wm {

class BulletItem;
class CarInfo;
class EnergyShield;
class LivingEntity;
class SkillInfo;
class SkillInfoTable;
class SkillItem;

class Weapon : public Component {
public:
    static constexpr int kSlotCount = 6;
    static constexpr const char* kSkillFolder = "Prefab/Skills/";
    static constexpr const char* kPlayerKillTag = "Player";
    static constexpr const char* kFireCall = "BulletFire";
    static constexpr const char* kAiFireCall = "AiFire";
    // However short the interval gets (a zero in a table, stacked modifiers), volleys
    // never come faster than this.
    static constexpr float kMinFireInterval = 0.05f;
    static constexpr const char* kAlreadyEquipped = "이미 스킬을 가지고 있음";
    static constexpr const char* kSlotOutOfRange = "스킬 리스트 범위를 벗어남";

    bool isCritical = false;
    float criticalPer = 0;
    float powerUpRate = 0;
    bool isPowerUp = false;
    float criticalRate = 0;
    float fireSpeedUp = 0;
    bool isSplit = false;
    float splitAttackRate = 1;
    bool isKnockback = false;
    bool isBigBullet = false;
    bool isPassShot = false;
    float damage = 1;
    float attackRate = 1;
    bool isPlayer = false;
    std::string killTag;
    std::array<SkillItem*, kSlotCount> skillItems{};
    CarInfo* carInfo = nullptr;
    std::map<std::string, SkillItem*> skillObjectDic;
    BulletItem* defaultAttack = nullptr;
    LivingEntity* curCar = nullptr;
    EnergyShield* energyShield = nullptr;
    bool isDefaultFire = true;
    bool isAiFire = false;
    // Skill records; the table manager's when not set.
    const SkillInfoTable* skillTable = nullptr;

    // The player's damage is read from the car record every time (upgrades bought show at once).
    float Damage() const;
    // Split bullets get the base damage without the PowerUp bonus.
    float SplitDamage() const { return damage * splitAttackRate; }
    const std::string& KillTag() const { return killTag; }
    // Seconds between volleys after FireSpeedUp, never below kMinFireInterval.
    float FireInterval() const;

    void WeaponInit(LivingEntity* car, CarInfo* info, bool player);
    void AIWeaponInit(LivingEntity* car, float aiDamage, float aiAttackRate, const std::vector<std::string>& skillkeys,
                      const std::string& aiKillTag);
    void WeaponDeInit();
    void FireRoutine();
    void AiFireRoutine();
    void ChangeSkill(int index, const SkillInfo* skillInfo);
    bool IsHaveSkill(const SkillInfo& skill) const;
    // The skill object of `info`, made from its template on first use; null (logged) when
    // the template is missing or carries no skill.
    SkillItem* GetSkillObject(const SkillInfo& info);
    void CarSpeedUp(float rate);

    // One volley of the player (only while the aim stick is held) and of a rival.
    void BulletFire();
    void AiFire();

protected:
    void OnDisable() override;

private:
    const SkillInfoTable& Table() const;
    // Slot i from the i-th key; an empty or unknown key or a missing template empties it.
    void BuildSlots(const std::vector<std::string>& keys);
    void FireVolley();
    void Deactivate(SkillItem* item);
    void SaveLoadout();
};

}  // namespace wm

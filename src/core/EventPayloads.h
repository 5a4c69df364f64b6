#pragma once
// The small value records carried by events. Publishers box them into the
// payload, so subscribers see them as they were when the event went out.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/Math.h"

namespace wm {

class Transform;
class SkillInfo;
struct EnemyStatInfo;

// Two values in one payload: Item1 first, Item2 second.
template <typename A, typename B>
struct EventPair {
    A Item1{};
    B Item2{};

    EventPair() = default;
    EventPair(A item1, B item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}
    bool operator==(const EventPair&) const = default;
};

enum class CarSettingType : int32_t { Skill = 0, Garage = 1, EndGame = 2 };

using IntPair = EventPair<int, int>;
using FloatPair = EventPair<float, float>;
using IntFloatPair = EventPair<int, float>;
using SkillSlotPair = EventPair<int, const SkillInfo*>;
using CarSettingPair = EventPair<std::string, CarSettingType>;

enum class FloatingType : int32_t { Damage = 0, Popup = 1 };

// A floating text request.
struct FloatingDamageData {
    FloatingType type = FloatingType::Damage;
    Vec3 worldPos;  // zero for Popup
    std::string text;
    Color color;
    // 40 skill, bullet and pick-up texts; 50 damage on the player's car and the
    // mission line; 60 a blocked hit; 80 the boss announcement.
    int size = 40;

    FloatingDamageData(FloatingType type_, Vec3 worldPos_, std::string text_, Color color_, int size_)
        : type(type_), worldPos(worldPos_), text(std::move(text_)), color(color_), size(size_) {}
};

// Shows or removes an enemy's health bar.
struct HpBarData {
    int enemyNum = 0;
    bool active = false;
    Transform* target = nullptr;  // null when removing

    HpBarData(int enemyNum_, bool active_, Transform* target_)
        : enemyNum(enemyNum_), active(active_), target(target_) {}
};

// The fill is 0 for a zero maximum so a bar never shows NaN.
inline float FillOf(float current, float maximum) { return maximum != 0 ? current / maximum : 0.0f; }

struct HpData {
    float hp = 0;
    float fillAmount = 0;
    float maxHp = 0;

    HpData(float curHp, float maxHp_) : hp(curHp), fillAmount(FillOf(curHp, maxHp_)), maxHp(maxHp_) {}
};

struct ExpData {
    float exp = 0;
    float fillAmount = 0;
    float maxExp = 0;

    ExpData(float curExp, float maxExp_) : exp(curExp), fillAmount(FillOf(curExp, maxExp_)), maxExp(maxExp_) {}
};

enum class VFXType : int32_t { BulletHit = 0, SkillItem = 1, ElectricExplosion = 2, CarHit = 3, None = 4 };

// A request to play a pooled effect.
struct VFXData {
    VFXType vFXType = VFXType::None;
    Vec3 worldPos;
    Transform* playerTrans = nullptr;  // may be null
    const EnemyStatInfo* enemyInfo = nullptr;  // may be null

    // enemyInfo comes before playerTrans here, the other way round from the fields.
    VFXData(VFXType type, Vec3 worldPos_, const EnemyStatInfo* enemyInfo_, Transform* playerTrans_)
        : vFXType(type), worldPos(worldPos_), playerTrans(playerTrans_), enemyInfo(enemyInfo_) {}
};

// The result of one stage attempt.
struct StageEndData {
    bool isClear = false;
    int gold = 0;  // already multiplied by the car's gold stat
    int dia = 0;
    std::string carName;  // the car's carPrefab
    int rank = 0;  // 1-based kill rank; 0 without a kill
    int killZombie = 0;

    StageEndData(bool isClear_, int gold_, int dia_, std::string carName_, int rank_, int killZombie_)
        : isClear(isClear_), gold(gold_), dia(dia_), carName(std::move(carName_)), rank(rank_),
          killZombie(killZombie_) {}
};

enum class PopupType : int32_t { MessagePopup = 0, GoToSkillUI = 1 };

// A message box request; the texts are already localised.
struct PopupData {
    PopupType type = PopupType::MessagePopup;
    std::string title;
    std::string discription;

    PopupData(PopupType type_, std::string title_, std::string discription_)
        : type(type_), title(std::move(title_)), discription(std::move(discription_)) {}
};

// One cell of a skill list; no event carries it.
struct SkillCellInfo {
    std::string name;
    std::string iconImage;
    std::string backgroundImage;
    const SkillInfo* info = nullptr;

    SkillCellInfo(std::string name_, std::string iconImage_, std::string backgroundImage_, const SkillInfo* info_)
        : name(std::move(name_)), iconImage(std::move(iconImage_)), backgroundImage(std::move(backgroundImage_)),
          info(info_) {}
};

}  // namespace wm

/*
 * Converts between SoundType values and their names through a single table indexed by the enum's
 * integer value. Value to name is a checked array access and name to value a linear,
 * case-sensitive search.
 */
#include "presentation/SoundType.h"

#include <array>

namespace wm {
namespace {

// Entry i must name the member whose value is i. With too few entries this still compiles and the
// tail is left as empty names.
constexpr std::array<std::string_view, kSoundTypeCount> kNames = {
    "Out_Main_BGM",       "In_Main_BGM",        "Button_Click_Nor",   "Button_Click_Option",  "Button_Click_Up",
    "In_Boos_Warnnig",    "In_Car_Explosion",   "In_Bullet_Default",  "In_Zombie_Hit",        "In_Car_Hit",
    "Skill_Upgrade",      "Gold_Drop",          "Dia_Drop",           "In_Win",               "In_Lose",
    "In_Car_Start",       "Skill_Spin",         "Skill_Spin_End",     "Skill_Blizzard",       "Skill_BombDrone",
    "Skill_ElectricShield", "Skill_EnergyShield", "Skill_FireNova",   "Skill_FireShot",       "Skill_IceShot",
    "Skill_MinigunDrone", "Skill_OmniDrone",    "Skill_RotateShield", "Skill_StunShield",     "Skill_StunShot",
    "Skill_ThunderNova",
};

}  // namespace

std::string_view SoundTypeName(SoundType type) {
    const int i = static_cast<int>(type);
    // None is -1, so the lower bound covers it too.
    if (i < 0 || i >= kSoundTypeCount) return "None";
    return kNames[static_cast<size_t>(i)];
}

std::optional<SoundType> SoundTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<SoundType>(i);
    }
    return std::nullopt;
}

}  // namespace wm

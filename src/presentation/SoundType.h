#pragma once
// The game's sounds by name. Member names are the catalogue keys, so a member turns
// into the key the catalogue files it under.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wm {

enum class SoundType : int32_t {
    None = -1,
    Out_Main_BGM = 0,
    In_Main_BGM = 1,
    Button_Click_Nor = 2,
    Button_Click_Option = 3,
    Button_Click_Up = 4,
    In_Boos_Warnnig = 5,
    In_Car_Explosion = 6,
    In_Bullet_Default = 7,
    In_Zombie_Hit = 8,
    In_Car_Hit = 9,
    Skill_Upgrade = 10,
    Gold_Drop = 11,
    Dia_Drop = 12,
    In_Win = 13,
    In_Lose = 14,
    In_Car_Start = 15,
    Skill_Spin = 16,
    Skill_Spin_End = 17,
    Skill_Blizzard = 18,
    Skill_BombDrone = 19,
    Skill_ElectricShield = 20,
    Skill_EnergyShield = 21,
    Skill_FireNova = 22,
    Skill_FireShot = 23,
    Skill_IceShot = 24,
    Skill_MinigunDrone = 25,
    Skill_OmniDrone = 26,
    Skill_RotateShield = 27,
    Skill_StunShield = 28,
    Skill_StunShot = 29,
    Skill_ThunderNova = 30,
};

// Number of real sounds (None left out).
inline constexpr int kSoundTypeCount = 31;

// "In_Car_Hit" for SoundType::In_Car_Hit; "None" for None and for values outside the enum.
std::string_view SoundTypeName(SoundType type);
// The member with this name; nullopt for a name that is not a member ("None" included).
std::optional<SoundType> SoundTypeFromName(std::string_view name);

}  // namespace wm

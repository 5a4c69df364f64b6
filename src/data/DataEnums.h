/*
 * Turns enum values into text and back through one small name table per enum. Each enum has an
 * EnumNames specialisation holding its type name and its (name, number) pairs, and the function
 * templates below search that table from the front. Reading goes through EnumFromName or
 * EnumFromNumber, which give nullopt for anything not listed; messages use EnumName and
 * EnumNameList. Enum and table are separate lists, so a new member has to be added to both.
 */
#pragma once
// The enums the data tables use, with the spelling designers write in the JSON
// assets. A column accepts either the member name ("GOLD") or its number (1).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace wm {

// The numbers are part of the data format, since a column may hold them directly; renumbering
// changes what existing rows mean. 3 is not a member, so EnumFromNumber turns it down.
enum class PriceType : int32_t { None = 0, GOLD = 1, DIA = 2, ADS = 4 };
// Not interchangeable with PriceType by number: 4 is ADS there and GOLDADS here.
enum class ItemType : int32_t { None = 0, GOLD = 1, DIA = 2, GOLDADS = 4, DIAADS = 5 };
enum class EnemyType : int32_t { Normal = 0, Active = 1, Boss = 2 };
enum class SkillType : int32_t { None = 0, Bullet = 1, Stat = 2, Active = 3, Nova = 4, MagicBall = 5, Drone = 6, Shield = 7 };
enum class ProjectileType : int32_t {
    None = 0, Line = 1, DiagonalShot = 2, RearShot = 3, SideShot = 4,
    BigBullet = 5, Knockback = 6, PassShot = 7, Critical = 8, SplitShot = 9
};
enum class StatType : int32_t { None = 0, PowerUp = 1, FireSpeedUp = 2, MoveSpeedUp = 3, Heal = 4 };
enum class ActiveType : int32_t { None = 0, Normal = 1, Special = 2, Once = 3 };

// Declared without a body on purpose of use: an enum that has no specialisation fails to compile
// instead of failing at run time.
template <typename E>
struct EnumNames;

using EnumEntry = std::pair<const char*, int32_t>;

// The array size is written out and must match the entries. Too small does not compile; too large
// leaves a trailing entry with a null name, which the name functions below would then read as a
// string.
template <> struct EnumNames<PriceType> {
    static constexpr const char* kName = "PriceType";
    static constexpr std::array<EnumEntry, 4> kValues{{{"None", 0}, {"GOLD", 1}, {"DIA", 2}, {"ADS", 4}}};
};
template <> struct EnumNames<ItemType> {
    static constexpr const char* kName = "ItemType";
    static constexpr std::array<EnumEntry, 5> kValues{
        {{"None", 0}, {"GOLD", 1}, {"DIA", 2}, {"GOLDADS", 4}, {"DIAADS", 5}}};
};
template <> struct EnumNames<EnemyType> {
    static constexpr const char* kName = "EnemyType";
    static constexpr std::array<EnumEntry, 3> kValues{{{"Normal", 0}, {"Active", 1}, {"Boss", 2}}};
};
template <> struct EnumNames<SkillType> {
    static constexpr const char* kName = "SkillType";
    static constexpr std::array<EnumEntry, 8> kValues{{{"None", 0}, {"Bullet", 1}, {"Stat", 2}, {"Active", 3},
                                                       {"Nova", 4}, {"MagicBall", 5}, {"Drone", 6}, {"Shield", 7}}};
};
template <> struct EnumNames<ProjectileType> {
    static constexpr const char* kName = "ProjectileType";
    static constexpr std::array<EnumEntry, 10> kValues{{{"None", 0}, {"Line", 1}, {"DiagonalShot", 2},
                                                        {"RearShot", 3}, {"SideShot", 4}, {"BigBullet", 5},
                                                        {"Knockback", 6}, {"PassShot", 7}, {"Critical", 8},
                                                        {"SplitShot", 9}}};
};
template <> struct EnumNames<StatType> {
    static constexpr const char* kName = "StatType";
    static constexpr std::array<EnumEntry, 5> kValues{
        {{"None", 0}, {"PowerUp", 1}, {"FireSpeedUp", 2}, {"MoveSpeedUp", 3}, {"Heal", 4}}};
};
template <> struct EnumNames<ActiveType> {
    static constexpr const char* kName = "ActiveType";
    static constexpr std::array<EnumEntry, 4> kValues{{{"None", 0}, {"Normal", 1}, {"Special", 2}, {"Once", 3}}};
};

// The match is exact and case-sensitive: for PriceType "GOLD" gives GOLD, while "gold" gives
// nullopt.
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [n, v] : EnumNames<E>::kValues) {
        if (name == n) return static_cast<E>(v);
    }
    return std::nullopt;
}

// Compares in 64 bits before any cast. 4294967297 is therefore rejected, whereas narrowing it to
// 32 bits first would have turned it into 1.
template <typename E>
std::optional<E> EnumFromNumber(int64_t number) {
    for (const auto& entry : EnumNames<E>::kValues) {
        if (number == entry.second) return static_cast<E>(entry.second);
    }
    return std::nullopt;
}

// A value outside the table comes back as its number, so static_cast<PriceType>(3) prints as "3"
// and a message still shows what was there.
template <typename E>
std::string EnumName(E value) {
    for (const auto& [n, v] : EnumNames<E>::kValues) {
        if (static_cast<int32_t>(value) == v) return n;
    }
    return std::to_string(static_cast<int32_t>(value));
}

// "GOLD, DIA, ..." for messages that list what a column accepts.
template <typename E>
std::string EnumNameList() {
    // The order is that of kValues, and None is listed like the others: ItemType gives "None,
    // GOLD, DIA, GOLDADS, DIAADS".
    std::string out;
    for (const auto& entry : EnumNames<E>::kValues) {
        if (!out.empty()) out += ", ";
        out += entry.first;
    }
    return out;
}

}  // namespace wm

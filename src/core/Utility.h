#pragma once
// Small shared helpers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace wm {

class Collider;

class Utility {
public:
    // Compact amount text for gold and prices: 999 -> "999", 1500 -> "1.5K",
    // 999999 -> "1000.0K" (the suffix is picked before rounding), 1000000 -> "1.0M".
    // Suffixes K M G T P E Z by thousands; one decimal, halves rounded up, '.' as
    // separator. Negative amounts keep their sign: -1500 -> "-1.5K". The arithmetic
    // is exact, so every 64-bit amount (up to about 9.2E) formats correctly.
    // `prefix` is accepted for the callers' convenience and never part of the text.
    static std::string ReturnConvertPrice(int64_t cash, std::string_view prefix = {});
    // The general numeric format of floating numbers and messages: 12, 12.5 (the shortest
    // text that reads back as the same float).
    static std::string NumberText(float value);
    // `v` laid on the ground plane and made unit length; forward when it points straight
    // up or down. Shots fly level whatever the tilt of what fires them.
    static Vec3 LevelHeading(Vec3 v);
    // The collider nearest to `from` among the first `count` results of an overlap query
    // that brings two colliders per enemy (so every second one is enough); null when none.
    static Collider* NearestOfPairs(std::span<Collider* const> results, int count, Vec3 from);
};

}  // namespace wm

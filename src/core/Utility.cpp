/*
 * Turns numbers into display text, flattens directions and picks the nearest collider out of a
 * query's results. The helpers keep no state and do not call each other, so they can be used in
 * any order.
 */
#include "core/Utility.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace wm {

std::string Utility::NumberText(float value) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

Vec3 Utility::LevelHeading(Vec3 v) {
    v.y = 0;
    const float len = v.Length();
    return len > 0 ? v * (1.0f / len) : Vec3::Forward();
}

std::string Utility::ReturnConvertPrice(int64_t cash, std::string_view /*prefix*/) {
    static constexpr std::array<const char*, 8> kSuffixes = {"", "K", "M", "G", "T", "P", "E", "Z"};

    // Unsigned, so the most negative amount has a magnitude too.
    const uint64_t magnitude = cash < 0 ? uint64_t{0} - static_cast<uint64_t>(cash) : static_cast<uint64_t>(cash);
    const std::string sign = cash < 0 ? "-" : "";
    if (magnitude <= 999) return sign + std::to_string(magnitude);

    size_t exponent = 0;
    uint64_t divisor = 1;
    while (magnitude / divisor >= 1000 && exponent + 1 < kSuffixes.size()) {
        divisor *= 1000;
        ++exponent;
    }
    uint64_t whole = magnitude / divisor;
    const uint64_t rest = magnitude % divisor;
    // For a 64-bit amount the divisor is at most 10^18, so rest * 10 stays below 10^19 and cannot
    // overflow.
    uint64_t tenth = rest * 10 / divisor;
    // Half a tenth or more rounds up.
    if ((rest * 10 % divisor) * 2 >= divisor) ++tenth;
    // Rounding can carry: 1960 has whole 1 and rest 960, the tenth goes from 9 to 10, and the text
    // becomes 2.0K.
    if (tenth == 10) {
        tenth = 0;
        ++whole;
    }
    return sign + std::to_string(whole) + "." + std::to_string(tenth) + kSuffixes[exponent];
}

Collider* Utility::NearestOfPairs(std::span<Collider* const> results, int count, Vec3 from) {
    Collider* best = nullptr;
    float bestDistance = 0;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const size_t n = std::min(results.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; i += 2) {
        Collider* col = results[i];
        if (!col) continue;
        const float d = (col->transform().Position() - from).SqrLength();
        if (!best || d < bestDistance) {
            best = col;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace wm

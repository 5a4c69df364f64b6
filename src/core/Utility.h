#pragma once
// Small shared helpers.

#include <cstdint>
#include <string>
#include <string_view>

namespace wm {

class Utility {
public:
    // Compact amount text for gold and prices: 999 -> "999", 1500 -> "1.5K",
    // 999999 -> "1000.0K" (the suffix is picked before rounding), 1000000 -> "1.0M".
    // Suffixes K M G T P E Z by thousands; one decimal, halves rounded up, '.' as
    // separator. Negative amounts keep their sign: -1500 -> "-1.5K". The arithmetic
    // is exact, so every 64-bit amount (up to about 9.2E) formats correctly.
    // `prefix` is accepted for the callers' convenience and never part of the text.
    static std::string ReturnConvertPrice(int64_t cash, std::string_view prefix = {});
};

}  // namespace wm

#pragma once
// The two in-run reward kinds: the result screen's bonus and the extra skill draw.

#include <cstdint>

namespace wm {

enum class AdsType : int32_t { EndGameReward = 0, OneMoreSkill = 1 };

enum class BannerPosition : int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

}  // namespace wm

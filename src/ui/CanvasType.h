#pragma once
// Index of the top-level canvases UIController holds.

#include <cstdint>

namespace wm {

enum class CanvasType : int32_t {
    OutGameUI = 0,
    InGameUI = 1,
    JoyStickUI = 2,
    CarSelectUI = 3,
    PauseSelectUI = 4,
    MapSelectUI = 5,
    ObjectUI = 6,
};

inline constexpr int kCanvasTypeCount = 7;

}  // namespace wm

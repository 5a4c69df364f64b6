#pragma once
// How a window paces its frames: at the display's refresh with vsync (the default), or
// held at the 40 frames a second the game was tuned on. Headless runs, the bot, the
// simulator and tests always step the virtual clock at the game's own rate and ignore it.
// The settings file and the settings screen set it; the frame loop reads it every frame.

#include <functional>

namespace wm {

class FramePacing {
public:
    static constexpr int kCappedFrameRate = 40;

    static bool Capped();
    // Tells the listener (the app writes the settings file) when the choice changes.
    static void SetCapped(bool capped);
    static void SetListener(std::function<void(bool capped)> listener);
};

}  // namespace wm

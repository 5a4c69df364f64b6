#pragma once

#include "platform/engine/Math.h"

namespace wm {

// Registers the scene builders "Start", "Loading" and "Wrackmoor".
void RegisterScenes();
// The loading screen's picture, the first thing a start shows, starts being drawn for a
// window of `windowSize` pixels while the window opens.
void PrepareLoadingPicture(Vec2 windowSize);

}  // namespace wm

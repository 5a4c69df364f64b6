#pragma once
// Faults a player would see on the screens that are up, found from the last layout
// pass (draw a frame first, so every text has been fitted with the renderer's fonts):
//   - two interactive widgets overlapping (a press could land on either),
//   - a text that does not fit its box, or whose glyphs cover another text or an icon,
//   - a visible widget reaching outside the window,
//   - a placeholder picture, or Hangul on an English screen.
// Each fault is one line naming the objects by their path.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

struct LayoutCheckOptions {
    bool english = true;       // Hangul is a fault
    bool placeholders = true;  // a picture nobody drew is a fault
};

std::vector<std::string> FindLayoutFaults(Vec2 screenSize, const LayoutCheckOptions& options);

}  // namespace wm

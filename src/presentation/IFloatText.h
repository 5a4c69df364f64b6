#pragma once
// A pooled on-screen text as the floating text component sees it.

#include <functional>
#include <string>

#include "core/EventPayloads.h"
#include "platform/engine/Math.h"

namespace wm {

class CameraComponent;
class IFloatText;

// Told when a text has finished showing, so its owner can take it back.
using IFloatingTextComplete = std::function<void(IFloatText*)>;

class IFloatText {
public:
    virtual ~IFloatText() = default;
    virtual void Active(FloatingType type, const std::string& text, Color color, Vec3 pos, CameraComponent* camera,
                        IFloatingTextComplete complete, int size) = 0;
    // Hides the text and says which pool it belongs to.
    virtual FloatingType DisActive() = 0;
};

}  // namespace wm

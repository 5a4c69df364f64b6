#pragma once
// Makes a UI group blink for as long as it is shown: alpha 1 -> 0 -> 1 each two seconds.

#include "platform/engine/Component.h"

namespace wm {

class CanvasGroup;

class BlinkAction : public Component {
public:
    CanvasGroup* canvasGroup = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wm

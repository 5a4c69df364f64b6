#pragma once
// A tappable widget: listeners of onClick run when a pointer is pressed and released
// over it while it is interactable.

#include "platform/widgets/Selectable.h"
#include "platform/widgets/UiEvent.h"

namespace wm {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    // The screen's way back: Escape or the gamepad's B presses it.
    bool cancel = false;

    void OnPointerClick(const PointerEventData& e) override;
    // Clicks as a tap would (a no-op while not interactable).
    void Press();
};

}  // namespace wm

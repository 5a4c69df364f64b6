/*
 * Turns a pointer click or direct press into onClick, if interactable.
 */
#include "platform/widgets/Button.h"

namespace wm {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace wm

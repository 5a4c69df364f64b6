/*
 * Forwards pointer presses and releases to the two callbacks given to Init; an empty callback
 * means that event is ignored.
 */
#include "ui/common/TouchComponent.h"

namespace wm {

void TouchComponent::Init(CallBack start, CallBack end) {
    startCallback = std::move(start);
    endCallback = std::move(end);
}

void TouchComponent::OnPointerDown(const PointerEventData&) {
    if (startCallback) startCallback();
}

void TouchComponent::OnPointerUp(const PointerEventData&) {
    if (endCallback) endCallback();
}

}  // namespace wm

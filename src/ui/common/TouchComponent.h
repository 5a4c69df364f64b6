#pragma once
// Runs one action when a pointer goes down on its widget and another when it comes up
// (a full-screen touch layer that closes popups).

#include <functional>

#include "platform/engine/Component.h"
#include "platform/widgets/PointerEvents.h"

namespace wm {

class TouchComponent : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using CallBack = std::function<void()>;

    CallBack startCallback;
    CallBack endCallback;

    void Init(CallBack start, CallBack end);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace wm

#pragma once
// One tutorial page: a full-screen picture and text that a tap dismisses. What a tap,
// the page coming up and the page going away do is wired by the tutorial screen.

#include <functional>

#include "platform/engine/Component.h"

namespace wm {

class TutorialPanel : public Component {
public:
    using CallBack = std::function<void()>;

    CallBack nextCallback;
    CallBack openCallback;
    CallBack closeCallback;

    void Init(CallBack next) { nextCallback = std::move(next); }
    // The page's full-screen button.
    void TouchText();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wm

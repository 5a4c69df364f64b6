#pragma once
// The edge arrow of the boss marker overlay, and the widget that draws it: a triangle
// whose tip points along the object's rotated up side.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/widgets/Widget.h"

namespace wm {

class Arrow;

using ArrowCallBack = std::function<void(Arrow*)>;

class Arrow : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/Arrow";

    ArrowCallBack removeCall;

    void Init(ArrowCallBack removeCall_);
    void RemoveArrow();

    static GameObject* Build();
    static void RegisterTemplate();
};

class ArrowMark : public Widget {
public:
    ArrowMark() { raycastTarget = false; }
    // Unit direction of the tip on screen (y down), from the object's z rotation.
    Vec2 TipDirection() const;
    void Draw(UiDrawContext& context) override;
};

}  // namespace wm

#pragma once
// A screen-space fill bar that eases to each new value. The boss marker overlay pools
// them and keeps one over the boss; the HUD can hold one per enemy. An unchanged value
// starts no tween, so owners may feed it every frame.

#include <functional>

#include "platform/engine/Component.h"

namespace wm {

class HpBar;
class Image;

// Hands a bar back to the pool of its owner.
using HpbarCallBack = std::function<void(HpBar*)>;

class HpBar : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/HpBar";
    static constexpr float kFillSeconds = 0.2f;

    Image* barImage = nullptr;
    float fillAmount = 1;
    HpbarCallBack removeCall;

    void Init(HpbarCallBack removeCall_);
    void RemoveHpBar();
    void SetFillAmount(float fillAmount_);

    // The code-made bar: a dark frame with a red fill, 120 x 14 reference units.
    static GameObject* Build();
    static void RegisterTemplate();
};

}  // namespace wm

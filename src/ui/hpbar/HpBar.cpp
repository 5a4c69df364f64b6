/*
 * Draws a bar from a frame and a fill image and eases the fill to each new value. Build makes the
 * objects and RegisterTemplate files it under the template path. An owner gives each bar a
 * callback through Init, and RemoveHpBar passes the bar back through it.
 */
#include "ui/hpbar/HpBar.h"

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

void HpBar::Init(HpbarCallBack removeCall_) { removeCall = std::move(removeCall_); }

void HpBar::RemoveHpBar() {
    if (removeCall) removeCall(this);
}

void HpBar::SetFillAmount(float fillAmount_) {
    // Compares with the last target, not the fill now drawn, so repeating a value lets a running
    // ease finish. The target starts at 1, so a first call with 1 does nothing.
    if (fillAmount_ == fillAmount) return;
    fillAmount = fillAmount_;
    if (!barImage) return;
    // A new value during the 0.2 s ease replaces the old tween; otherwise two would drive the same
    // fill.
    TweenManager::Kill(static_cast<const Component*>(barImage));
    TweenFillAmount(*barImage, fillAmount, kFillSeconds).SetEase(Ease::InCubic);
}

GameObject* HpBar::Build() {
    const SceneData& data = SceneData::Get("HUD");
    const Vec3 size = data.Vector("HpBar", "size", {120, 14, 0});
    GameObject* obj = GameObject::Create("HpBar", nullptr, false);
    Image* frame = obj->AddComponent<Image>();
    frame->size = {size.x, size.y};
    frame->color = data.ColorValue("HpBar", "frameColor", Color(0.05f, 0.05f, 0.07f, 0.85f));
    frame->raycastTarget = false;

    GameObject* fillObj = GameObject::Create("BarImage", &obj->transform());
    Image* fill = fillObj->AddComponent<Image>();
    fill->Stretch(2);
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->color = data.ColorValue("HpBar", "fillColor", Color(0.9f, 0.18f, 0.12f, 1));
    fill->raycastTarget = false;
    obj->AddComponent<HpBar>()->barImage = fill;
    return obj;
}

void HpBar::RegisterTemplate() {
    // Asking first lets several owners call this; only the first call registers.
    if (!Templates::Exists(kTemplatePath)) Templates::Register(kTemplatePath, &HpBar::Build, false);
}

}  // namespace wm

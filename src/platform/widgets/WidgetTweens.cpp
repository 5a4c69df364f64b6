/*
 * Builds tweens from a getter and a setter on one field of a widget, group, image or slider. Each
 * function hands its tween to Bind, which attaches the target and the owning object. The caller
 * gets the tween back and can still add easing or loops to it.
 */
#include "platform/widgets/WidgetTweens.h"

#include "platform/tween/TweenManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"

namespace wm {
namespace {

Tween Bind(Tween tween, Component& target) { return tween.SetTarget(&target).SetLink(target.gameObject()); }

}  // namespace

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
    // The lambdas outlive this call, so they capture a pointer to the component; the link made in
    // Bind is what keeps that pointer from being used after its object has gone.
    CanvasGroup* g = &group;
    return Bind(TweenManager::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration), group);
}

Tween TweenFade(Widget& widget, float endAlpha, float duration) {
    Widget* w = &widget;
    return Bind(TweenManager::To([w] { return w->color.a; }, [w](float a) { w->color.a = a; }, endAlpha, duration),
                widget);
}

Tween TweenColor(Widget& widget, Color end, float duration) {
    Widget* w = &widget;
    // The whole colour is written, alpha included, so this competes with a TweenFade running on
    // the same widget.
    return Bind(TweenManager::To([w] { return w->color; }, [w](Color c) { w->color = c; }, end, duration), widget);
}

Tween TweenFillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    // The end is clamped before the tween is made: a request for 1.5 eases to 1 over the full
    // duration.
    return Bind(TweenManager::To([i] { return i->fillAmount; }, [i](float v) { i->SetFillAmount(v); }, Clamp01(end),
                                 duration),
                image);
}

Tween TweenOffset(Widget& widget, Vec2 end, float duration) {
    Widget* w = &widget;
    return Bind(TweenManager::To([w] { return Vec3{w->offset.x, w->offset.y, 0}; },
                                 [w](Vec3 v) { w->offset = {v.x, v.y}; }, Vec3{end.x, end.y, 0}, duration),
                widget);
}

Tween TweenSliderValue(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return Bind(TweenManager::To([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, end, duration), slider);
}

}  // namespace wm

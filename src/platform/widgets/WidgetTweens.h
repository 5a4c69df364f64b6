#pragma once
// Ready-made tweens of widgets: fades, colours, fills and moves. Each targets the
// component it changes (TweenManager::Kill(&image) stops it) and is linked to its
// object, so destroying the object kills the tween before it can write.

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace wm {

class CanvasGroup;
class Image;
class Slider;
class Widget;

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration);
// The alpha of the widget's own colour.
Tween TweenFade(Widget& widget, float endAlpha, float duration);
Tween TweenColor(Widget& widget, Color end, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
// The widget's offset from its anchors, in reference units.
Tween TweenOffset(Widget& widget, Vec2 end, float duration);
Tween TweenSliderValue(Slider& slider, float end, float duration);

}  // namespace wm

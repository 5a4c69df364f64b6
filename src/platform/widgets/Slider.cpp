/*
 * Keeps a number inside a range and mirrors it onto a fill image and a handle. Pointer positions
 * become a fraction in Track, then a value in Set, and ShowValue writes the resulting fraction
 * back as a fill amount or as anchors. Listeners are told from Set alone, after the visuals have
 * moved.
 */
#include "platform/widgets/Slider.h"

#include <cmath>

#include "platform/widgets/Image.h"

namespace wm {

void Slider::SetRange(float minValue, float maxValue) {
    m_min = std::min(minValue, maxValue);
    m_max = std::max(minValue, maxValue);
    Set(m_value, true);
    // Needed although Set also shows the value: Set returns early when the value is unchanged, yet
    // the fraction moves. Value 5 going from range 0..10 to 0..20 drops from 0.5 to 0.25.
    ShowValue();
}

float Slider::NormalizedValue() const {
    if (m_max - m_min <= kEpsilon) return 0.0f;
    return Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::SetFillImage(Image* fill) {
    m_fill.Set(fill);
    ShowValue();
}

void Slider::SetHandle(Widget* handle) {
    m_handle.Set(handle);
    ShowValue();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    Track(e);
}

void Slider::Set(float v, bool notify) {
    // NaN would pass the clamp and never equal m_value, so it would be stored and announced on
    // each call.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, m_min, m_max);
    if (wholeNumbers) v = std::round(v);
    if (v == m_value) return;
    m_value = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::Track(const PointerEventData& e) {
    if (!IsInteractable()) return;
    const Widget* area = GetComponent<Widget>();
    if (!area) return;
    // A drag may leave the rect, giving a fraction outside 0..1, which SetNormalizedValue clamps.
    // With x 100 and width 200, a pointer at 150 gives 0.25 left to right and 0.75 right to left.
    const Rect& r = area->ScreenRect();
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width > 0 ? (e.position.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? 1 - (e.position.x - r.x) / r.width : 0; break;
        case SliderDirection::TopToBottom: t = r.height > 0 ? (e.position.y - r.y) / r.height : 0; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? 1 - (e.position.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(t);
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (Image* fill = m_fill.Get()) {
        if (fill->filled) {
            fill->SetFillAmount(t);
        } else if (horizontal) {
            fill->anchorMin.x = reversed ? 1 - t : 0;
            fill->anchorMax.x = reversed ? 1 : t;
        } else {
            // Screen y grows down: bottom-to-top fills from anchor 1 upward.
            fill->anchorMin.y = reversed ? 0 : 1 - t;
            fill->anchorMax.y = reversed ? t : 1;
        }
    }
    if (Widget* handle = m_handle.Get()) {
        const float a = reversed ? 1 - t : t;
        if (horizontal) {
            handle->anchorMin.x = handle->anchorMax.x = a;
        } else {
            // Anchors count from the top, so the flip is undone for top-to-bottom: at t 0.25 the
            // handle sits at 0.25 there and at 0.75 for bottom-to-top.
            handle->anchorMin.y = handle->anchorMax.y = 1 - a;
        }
    }
}

}  // namespace wm

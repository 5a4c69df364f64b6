/*
 * Turns an hp share into what the bar widgets draw: two bar values that glide to the new share at
 * different speeds, and a fill colour looked up in a gradient. SetHealthUI starts both tweens and
 * sets the colour at once. The tweens write into this component, so OnDestroy has to end them.
 */
#include "vehicle/CarHealth.h"

#include "platform/tween/TweenManager.h"

namespace wm {

// Expects the keys in ascending time. The first key at or after t closes the segment, and t is
// already past a.time there, so the blend factor lies above 0 and up to 1. With the default keys,
// t = 0.25 falls halfway between red and yellow and gives (0.925, 0.475, 0.125).
Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

Gradient Gradient::HealthDefault() {
    return Gradient{{{0.0f, Color(0.9f, 0.15f, 0.1f)}, {0.5f, Color(0.95f, 0.8f, 0.15f)},
                     {1.0f, Color(0.2f, 0.85f, 0.3f)}}};
}

void CarHealth::Awake() { TweenManager::InstallEngineSystem(); }

void CarHealth::SetHealthUI(float value) {
    // Each bar is its own tween target so a new hit restarts each without touching the other.
    TweenManager::Kill(&m_Slider);
    TweenManager::Kill(&m_effectSlider);
    // The tween starts from the value now shown, so a hit during a running glide continues from
    // there without a jump. For a value of 0.5 the front bar arrives after 0.3 seconds and the
    // trailing one after 1 second.
    TweenManager::To([this] { return m_Slider; }, [this](float v) { m_Slider = v; }, value, 0.3f)
        .SetEase(Ease::Default)
        .SetTarget(&m_Slider);
    TweenManager::To([this] { return m_effectSlider; }, [this](float v) { m_effectSlider = v; }, value, 1.0f)
        .SetEase(Ease::Default)
        .SetTarget(&m_effectSlider);
    m_FillImage = gradient.Evaluate(value);
}

void CarHealth::OnDestroy() {
    TweenManager::Kill(&m_Slider);
    TweenManager::Kill(&m_effectSlider);
}

}  // namespace wm

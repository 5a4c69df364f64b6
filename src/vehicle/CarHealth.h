#pragma once
// The hp bar over a car: a front bar that follows hits quickly, a trailing bar behind it
// and a fill colour taken from a gradient. The values are what the bar widgets draw.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

// Colour keys over 0..1, blended linearly; outside the keys the end colours hold.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const;
    // Red when empty, yellow at half, green when full.
    static Gradient HealthDefault();
};

class CarHealth : public Component {
public:
    float m_Slider = 1;        // value of the front bar
    float m_effectSlider = 1;  // value of the trailing damage bar
    Color m_FillImage = Color(0.2f, 0.85f, 0.3f);  // colour of the front bar's fill
    Gradient gradient = Gradient::HealthDefault();

    void SetHealthUI(float value);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wm

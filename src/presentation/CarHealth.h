#pragma once
// The hp bar over a car: a front bar that follows hits quickly, a trailing bar behind it
// that shows the damage just taken, and a fill colour taken from a gradient. The bar is
// a widget on its own canvas, placed every frame over the car as the main camera sees it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"

namespace wm {

class CanvasGroup;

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
    // Scene data; left empty, the bar builds its own on creation.
    Slider* m_Slider = nullptr;        // the front bar
    Slider* m_effectSlider = nullptr;  // the trailing damage bar, drawn behind it
    Image* m_FillImage = nullptr;      // fill of the front bar
    Gradient gradient = Gradient::HealthDefault();
    // How far above the car's origin the bar's lower edge floats, world units.
    float barHeight = 3.4f;

    void SetHealthUI(float value);

    // The widget that is moved over the car; null when the bar has gone.
    Widget* Bar() const;
    // False while no camera sees the car's spot.
    bool BarShown() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildBar();
    void KillTweens();

    Ref<Widget> m_bar;
    Ref<CanvasGroup> m_barGroup;
    Ref<Slider> m_front;
    Ref<Slider> m_back;
    Ref<Image> m_fill;
};

}  // namespace wm

#pragma once
// The name and health bar that float above a rival car: a slider whose fill colour
// follows a gradient. It sits on its own canvas under the car and is placed each frame
// over the car as the main camera sees it; hidden while the car's spot is behind the camera.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "presentation/CarHealth.h"

namespace wm {

class CanvasGroup;
class Image;
class Slider;
class Text;
class Widget;

class OverlayHealthBar : public Component {
public:
    Slider* healthSlider = nullptr;
    Gradient gradient = Gradient::HealthDefault();
    Image* fill = nullptr;
    Text* nameText = nullptr;
    // The point followed: this object's parent unless set; world units above its origin.
    Transform* target = nullptr;
    float height = 4.2f;

    void Init(float norHp, const std::string& name);
    void SetHealth(float normalizedHp);

    // The widget moved over the car; null before it is built.
    Widget* Bar() const { return m_bar.Get(); }
    bool Shown() const;

    // A bar with its own canvas under `car`.
    static OverlayHealthBar* Build(Transform* car);

protected:
    void LateUpdate() override;

private:
    Ref<Widget> m_bar;
    Ref<CanvasGroup> m_group;
};

}  // namespace wm

#pragma once
// A centre-screen announcement (the mission line, the boss call): rises gently and
// fades over three seconds.

#include "platform/engine/Component.h"
#include "presentation/IFloatText.h"

namespace wm {

class GameObject;
class Text;

class PopupText : public Component, public IFloatText {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/PopupText";
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kFadeSeconds = 3.0f;

    Text* textComponent = nullptr;
    int textSize = 50;
    FloatingType type = FloatingType::Popup;
    // Reference units the text climbs while it fades.
    float riseDistance = 5.0f;

    void Active(FloatingType type, const std::string& text, Color color, Vec3 pos, CameraComponent* camera,
                IFloatingTextComplete complete, int size) override;
    FloatingType DisActive() override;

    static GameObject* Build();
    static void RegisterTemplate();

protected:
    void Awake() override;
};

}  // namespace wm

#pragma once
// A number popping up over a world point: punches, then shrinks and fades in one second.

#include "platform/engine/Component.h"
#include "presentation/IFloatText.h"

namespace wm {

class GameObject;
class Text;
class Transform;

class DamageText : public Component, public IFloatText {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/DamageText";
    static constexpr float kLifetime = 1.0f;
    static constexpr float kPunchSeconds = 0.3f;

    Text* textComponent = nullptr;
    int textSize = 40;
    FloatingType type = FloatingType::Damage;

    void Active(FloatingType type, const std::string& text, Color color, Vec3 pos, CameraComponent* camera,
                IFloatingTextComplete complete, int size) override;
    FloatingType DisActive() override;

    // The template's object: an outlined label, inactive.
    static GameObject* Build();
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    void ApplyScale();
    float m_punch = 0;   // swing of the pop
    float m_shrink = 1;  // 1 down to 0 over the lifetime
};

}  // namespace wm

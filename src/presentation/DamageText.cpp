/*
 * Shows a floating text at a projected world point, animates it, and reports back when its time is
 * up. Active resets the state of the last use and starts three tweens: a punch, a fade and a
 * shrink. Punch and shrink meet in ApplyScale through two shared members, and the end of the
 * shrink calls the completion callback. DisActive stops the tweens and hides the object, ready for
 * another Active.
 */
#include "presentation/DamageText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/CameraComponent.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

void DamageText::Awake() {
    if (!textComponent) textComponent = GetComponent<Text>();
    if (!textComponent) textComponent = gameObject()->AddComponent<Text>();
}

void DamageText::ApplyScale() {
    // The tweens write factors, not the scale itself, or whichever ran last would overwrite the
    // other. At half shrink with a swing of 0.3, the scale is 0.5 * 1.3 = 0.65.
    const float s = m_shrink * (1 + m_punch);
    transform().SetLocalScale({s, s, s});
}

void DamageText::Active(FloatingType type_, const std::string& text, Color color, Vec3 pos, CameraComponent* camera,
                        IFloatingTextComplete complete, int size) {
    type = type_;
    // Covers a text used before its Awake has run; Awake looks for the label again only while the
    // pointer is null, so a second run is harmless.
    if (!textComponent) Awake();
    // A text handed straight back out must not keep the last use's tweens.
    TweenManager::Kill(&transform());
    TweenManager::Kill(textComponent);
    textComponent->SetText(text);
    textComponent->color = color;
    textComponent->fontSize = static_cast<float>(size);
    // Killed tweens may have left these part way, for example a shrink near 0, so both return to
    // rest before the scale is applied.
    m_punch = 0;
    m_shrink = 1;
    ApplyScale();

    const Vec2 screen = UiSystem::ScreenSize();
    if (camera) {
        // Behind the camera there is no screen point; the convenience projection puts
        // the text far off every edge, so it lives out its second unseen.
        const Camera lens = camera->ToCamera(screen.x, screen.y);
        textComponent->offset = ScreenToWidgetOffset(*textComponent, lens.WorldToScreen(pos));
    } else {
        textComponent->offset = {0, 0};
    }

    gameObject()->SetActive(true);
    // Replaces the alpha that came with the colour, so the fade below starts from fully opaque.
    textComponent->color.a = 1;

    const GameObject* link = gameObject();
    // The three punch components are equal, so x alone serves as the swing of a uniform scale.
    TweenManager::Punch(&transform(), [this](Vec3 v) { m_punch = v.x; ApplyScale(); }, Vec3{}, Vec3{0.3f, 0.3f, 0.3f},
                        kPunchSeconds, 10, 1.0f)
        .SetLink(link);
    TweenFade(*textComponent, 0, kLifetime).SetEase(Ease::InOutCirc);
    // The transform is set as the target so that killing by transform ends this tween along with
    // the punch; the fade is keyed by the label and needs its own kill.
    TweenManager::FromTo(1.0f, 0.0f, kLifetime, [this](float v) { m_shrink = v; ApplyScale(); })
        .SetEase(Ease::InOutCirc)
        .SetTarget(&transform())
        .SetLink(link)
        .OnComplete([this, complete] {
            // The callback is held by copy because it runs a second after Active returned, and it
            // may be empty.
            if (complete) complete(this);
        });
}

FloatingType DamageText::DisActive() {
    TweenManager::Kill(&transform());
    if (textComponent) {
        TweenManager::Kill(textComponent);
        textComponent->SetText("");
    }
    gameObject()->SetActive(false);
    return type;
}

GameObject* DamageText::Build() {
    GameObject* obj = GameObject::Create("DamageText", nullptr, false);
    auto* text = obj->AddComponent<Text>();
    text->fontSize = 40;
    text->size = {240, 60};
    text->outline = true;
    obj->AddComponent<DamageText>()->textComponent = text;
    return obj;
}

void DamageText::RegisterTemplate() {
    // The check lets several users call this without registering the template twice.
    if (!Templates::Exists(kTemplatePath)) Templates::Register(kTemplatePath, &DamageText::Build, false);
}

}  // namespace wm

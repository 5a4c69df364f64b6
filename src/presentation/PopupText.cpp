/*
 * Shows a line of text at the centre of its parent, lifts and fades it, then reports to its owner.
 * Active clears what the last use left and starts both tweens; DisActive stops them, hides the
 * object and returns the type given to Active, which tells the owner the pool.
 */
#include "presentation/PopupText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

void PopupText::Awake() {
    if (!textComponent) textComponent = GetComponent<Text>();
    if (!textComponent) textComponent = gameObject()->AddComponent<Text>();
}

void PopupText::Active(FloatingType type_, const std::string& text, Color color, Vec3 /*pos*/,
                       CameraComponent* /*camera*/, IFloatingTextComplete complete, int size) {
    type = type_;
    if (!textComponent) Awake();
    // A tween left from the previous use would otherwise keep moving or fading the new text.
    TweenManager::Kill(textComponent);
    textComponent->SetText(text);
    textComponent->color = color;
    textComponent->fontSize = static_cast<float>(size);
    transform().SetLocalScale({1, 1, 1});
    // Always the centre of its parent: the request's world point is not used.
    textComponent->offset = {0, 0};

    gameObject()->SetActive(true);
    // The fade starts from full opacity, whatever alpha the requested colour had.
    textComponent->color.a = 1;

    // Screen y grows downwards, so rising is a smaller y.
    TweenOffset(*textComponent, {0, -riseDistance}, kRiseSeconds).SetEase(Ease::InOutCirc);
    // Completion hangs on the fade because it outlasts the rise, 3 s against 2 s.
    TweenFade(*textComponent, 0, kFadeSeconds).SetEase(Ease::InOutCirc).OnComplete([this, complete] {
        if (complete) complete(this);
    });
}

FloatingType PopupText::DisActive() {
    if (textComponent) {
        TweenManager::Kill(textComponent);
        textComponent->SetText("");
    }
    gameObject()->SetActive(false);
    return type;
}

GameObject* PopupText::Build() {
    GameObject* obj = GameObject::Create("PopupText", nullptr, false);
    auto* text = obj->AddComponent<Text>();
    text->fontSize = 50;
    text->size = {1000, 100};
    text->outline = true;
    obj->AddComponent<PopupText>()->textComponent = text;
    return obj;
}

void PopupText::RegisterTemplate() {
    if (!Templates::Exists(kTemplatePath)) Templates::Register(kTemplatePath, &PopupText::Build, false);
}

}  // namespace wm

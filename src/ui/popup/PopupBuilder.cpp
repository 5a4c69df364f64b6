// The popup layer laid out in code: the touch layer and one body per popup type.

#include "core/EventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/common/TouchComponent.h"
#include "ui/popup/MessagePopup.h"
#include "ui/popup/NewSkillPopup.h"
#include "ui/popup/PopupController.h"
#include "ui/popup/PopupUI.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm {
namespace {

GameObject* BuildMessage(Transform* parent) {
    const UiStyle& style = UiStyle::Get();
    Image* body = ui::MakePanel("MessagePopup", parent, {}, {680, 340});
    Transform* t = &body->transform();
    auto* popup = body->gameObject()->AddComponent<MessagePopup>();
    popup->titleText = ui::MakeText("TitleText", t, "", {0, -112}, {600, 64}, style.fontSize * 1.4f, style.accent);
    popup->discriptionText = ui::MakeText("DiscriptionText", t, "", {0, -10}, {600, 130}, style.fontSize, style.text);
    ui::MakeButton("OkButton", t, UiText("Ok"), {0, 108}, {240, 80},
                   [popup] { EventManager::emit(EVENT_TYPE::POPUP_CLEAR, popup); }, true);
    return body->gameObject();
}

GameObject* BuildNewSkill(Transform* parent) {
    const UiStyle& style = UiStyle::Get();
    Image* body = ui::MakePanel("NewSkillPopup", parent, {}, {560, 500});
    Transform* t = &body->transform();
    auto* popup = body->gameObject()->AddComponent<NewSkillPopup>();
    popup->titleText = ui::MakeText("TitleText", t, "", {0, -190}, {500, 70}, style.fontSize * 1.5f, style.accent);
    popup->skillCell = BuildSkillItemCell("SkillCell", t, {0, -20}, {150, 190});
    ui::MakeButton("GoToSkillButton", t, UiText("GoToSkill"), {0, 170}, {320, 88}, [popup] { popup->GoToSkill(); },
                   true);
    return body->gameObject();
}

}  // namespace

GameObject* BuildPopups(Transform* parent, PopupController** controllerOut) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(PopupUI::kName, parent, 100);
    screen->AddComponent<PopupUI>();
    Image* layer = ui::MakeFullScreen("TouchLayer", &screen->transform(), style.shade);
    auto* touch = layer->gameObject()->AddComponent<TouchComponent>();
    // Bodies come after the layer so they draw over it and take their own taps.
    GameObject* message = BuildMessage(&screen->transform());
    GameObject* newSkill = BuildNewSkill(&screen->transform());

    auto* controller = screen->AddComponent<PopupController>();
    controller->touchComponent = touch;
    controller->popups = {message, newSkill};
    if (controllerOut) *controllerOut = controller;
    return screen;
}

}  // namespace wm

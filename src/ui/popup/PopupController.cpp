#include "ui/popup/PopupController.h"

#include "core/EventManager.h"
#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/GUIManager.h"
#include "ui/common/TouchComponent.h"
#include "ui/popup/IPopup.h"
#include "ui/popup/PopupUI.h"

namespace wm {

void PopupController::Awake() {
    if (touchComponent) touchComponent->Init([this] { Clear(); }, nullptr);
    EventManager::on(EVENT_TYPE::POPUP_SHOW, OnEvent::Bind(this, &PopupController::PopupShow));
    EventManager::on(EVENT_TYPE::POPUP_CLEAR, OnEvent::Bind(this, &PopupController::PopupClear));
    Clear();
}

void PopupController::OnDestroy() {
    EventManager::off(EVENT_TYPE::POPUP_SHOW, OnEvent::Bind(this, &PopupController::PopupShow));
    EventManager::off(EVENT_TYPE::POPUP_CLEAR, OnEvent::Bind(this, &PopupController::PopupClear));
}

void PopupController::SetTouchLayer(bool active) {
    if (touchComponent) touchComponent->gameObject()->SetActive(active);
}

void PopupController::Clear() {
    SetTouchLayer(false);
    for (GameObject* body : popups) {
        if (!body) continue;
        TweenManager::Kill(&body->transform());
        body->SetActive(false);
    }
}

GameObject* PopupController::OpenPopup() const {
    for (GameObject* body : popups) {
        if (body && body->ActiveSelf()) return body;
    }
    return nullptr;
}

void PopupController::PopupShow(EVENT_TYPE, Component*, const std::any& param) {
    const PopupData* data = EventParam<PopupData>(param);
    if (!data) {
        Log::Error("PopupController: POPUP_SHOW needs a PopupData payload");
        return;
    }
    GUIManager::Show(PopupUI::kName);
    SetTouchLayer(true);
    ShowPopup(*data);
}

void PopupController::PopupClear(EVENT_TYPE, Component*, const std::any&) { Clear(); }

void PopupController::ShowPopup(const PopupData& data) {
    Clear();
    const int type = static_cast<int>(data.type);
    GameObject* body = type >= 0 && type < static_cast<int>(popups.size()) ? popups[type] : nullptr;
    if (!body) {
        Log::Error("PopupController: no popup body for popup type " + std::to_string(type));
        return;
    }
    body->transform().SetLocalScale({1, 1, 1});
    if (IPopup* content = body->GetComponent<IPopup>()) content->SetContent(data);
    body->SetActive(true);
    SetTouchLayer(true);

    const SceneData& ui = SceneData::Get("UI");
    const float punch = ui.Float("Popup", "punch", 0.2f);
    // Real time: a popup over the pause screen still pops.
    TweenPunchScale(body->transform(), {punch, punch, punch}, ui.Float("Popup", "punchSeconds", 0.3f),
                    ui.Int("Popup", "vibrato", 10), ui.Float("Popup", "elasticity", 1.0f))
        .SetUpdate(true);
}

}  // namespace wm

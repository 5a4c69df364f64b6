#include "presentation/BlinkAction.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

void BlinkAction::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    // Without a group there is nothing to fade; one is added rather than failing.
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<CanvasGroup>();
}

void BlinkAction::OnEnable() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    TweenManager::Kill(canvasGroup);
    TweenFade(*canvasGroup, 0, 1).SetLoops(-1, LoopType::Yoyo);
}

void BlinkAction::OnDisable() {
    if (!canvasGroup) return;
    TweenManager::Kill(canvasGroup);
    canvasGroup->alpha = 1;
}

}  // namespace wm

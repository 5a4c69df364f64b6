/*
 * Replays the title's slam on every enable: a tween left from the last opening is killed first, so
 * two never fight over the scale shrinking from 3 to 1.
 */
#include "ui/roulette/RoulletTitle.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Text.h"

namespace wm {

void RoulletTitle::OnEnable() {
    if (!nameText) return;
    nameText->gameObject()->SetActive(true);
    Transform& t = nameText->transform();
    TweenManager::Kill(&t);
    t.SetLocalScale({3, 3, 3});
    TweenScale(t, {1, 1, 1}, 1).SetEase(Ease::InFlash);
}

}  // namespace wm

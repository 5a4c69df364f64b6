/*
 * Drives the fill image and caption of a bar. Both fill setters first kill the tweens on the
 * image, so the latest call decides the fill; without an image or caption the calls do nothing.
 */
#include "ui/ingame/TextBar.h"

#include "platform/tween/TweenManager.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

void TextBar::SetFillAmount(float value) {
    if (!fillImage) return;
    TweenManager::Kill(static_cast<const Component*>(fillImage));
    fillImage->SetFillAmount(value);
}

void TextBar::SetFillAmountDO(float endValue, float duration) {
    if (!fillImage) return;
    TweenManager::Kill(static_cast<const Component*>(fillImage));
    // OutCubic moves fast first and then settles: halfway through the duration, 87.5% of the
    // change is done.
    TweenFillAmount(*fillImage, endValue, duration).SetEase(Ease::OutCubic);
}

void TextBar::SetText(const std::string& text) {
    if (m_Text) m_Text->SetText(text);
}

}  // namespace wm

#pragma once
// A fill bar with a caption: the HUD's kill progress and boss hit point bars.

#include <string>

#include "platform/engine/Component.h"

namespace wm {

class Image;
class Text;

class TextBar : public Component {
public:
    Image* fillImage = nullptr;
    Text* m_Text = nullptr;

    void SetFillAmount(float value);
    // Any running fill tween gives way to the new one.
    void SetFillAmountDO(float endValue, float duration);
    void SetText(const std::string& text);
};

}  // namespace wm

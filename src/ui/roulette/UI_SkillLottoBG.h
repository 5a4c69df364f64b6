#pragma once
// The roulette's decorative backdrop; bound by name, no behaviour of its own.

#include "ui/UIComponent.h"

namespace wm {

class UI_SkillLottoBG : public UIComponent {
    WM_UI_ENUM(E_TEXT, SkillLottoText)
    WM_UI_ENUM(E_IMAGE, SkillLottoFX, SkillLottoIcon, SkillLottoLabel)

public:
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }
};

}  // namespace wm

#pragma once
// One of the current car's six skill slots on the skill screen. A tap on a filled slot
// opens the skill's detail popup for that slot.

#include <functional>

#include "ui/UIComponent.h"

namespace wm {

class SkillInfo;

class UI_SkillSlot : public UIComponent {
    WM_UI_ENUM(E_IMAGE, IconImage, SkillSlot)

public:
    using SkillIndexInfoCallback = std::function<void(int index, const SkillInfo* info)>;

    const SkillInfo* skillInfo = nullptr;
    SkillIndexInfoCallback skillInfoCallback;

    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    void SetSkillInfo(const SkillInfo* info, SkillIndexInfoCallback callback);
    void DeInit();
    void SlotTap(int index);
};

}  // namespace wm

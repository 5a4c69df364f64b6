#pragma once
// One card of the level-up skill choice: picture, level and a toggle shared with the
// other cards, so one card at a time is the chosen one.

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "ui/UIComponent.h"

namespace wm {

class SkillInfo;
class Toggle;
class ToggleGroup;
class Transform;

class UI_SkillCell : public UIComponent {
    WM_UI_ENUM(E_TEXT, SkillLevelText)
    WM_UI_ENUM(E_IMAGE, IconImage, SkillButton, SkillLockImage)

public:
    using ToggleActiveCallback = std::function<void(const SkillInfo*)>;

    const SkillInfo* skillInfo = nullptr;
    Toggle* toggle = nullptr;
    ToggleActiveCallback toggleActiveCallback;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    void Init(const std::string& name, const SkillInfo* info, ToggleGroup* toggleGroup, ToggleActiveCallback callBack);
    // The same look without a group or a callback.
    void SetShowSkill(const SkillInfo* info);
    // The toggle changed: a card turned on reports its skill.
    void SkillToggleTap();
};

// A card built in code with the widgets the cell binds by name.
UI_SkillCell* BuildSkillCell(const std::string& name, Transform* parent, Vec2 offset, Vec2 size);

}  // namespace wm

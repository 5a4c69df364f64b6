#pragma once
// One skill card: background, icon, level, cards held over cards needed, a lock while
// the skill is not unlocked. A tap calls the card's callback with its skill.

#include <functional>
#include <string>

#include "platform/engine/Math.h"

#include "ui/UIComponent.h"

namespace wm {

class GameObject;
class SkillInfo;

class UI_SkillItemCell : public UIComponent {
    WM_UI_ENUM(E_TEXT, SkillLevelText, SkillCardNumText)
    WM_UI_ENUM(E_IMAGE, IconImage, SkillButton, SkillLockImage)

public:
    using SkillInfoCallback = std::function<void(const SkillInfo*)>;

    const SkillInfo* skillInfo = nullptr;
    // Shown while an upgrade is affordable in cards; may be null.
    GameObject* upgradeActiveParticle = nullptr;
    SkillInfoCallback skillInfoCallback;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    // Skill and callback, then pictures and texts; a null skill shows an empty card.
    void SetShowSkill(const SkillInfo* info, SkillInfoCallback callback = nullptr);
    // The texts again (after an upgrade or a new card).
    void SkillUpDate();
    void SkillItemTap();
};

}  // namespace wm

namespace wm {

class Transform;

// A card built in code: background, icon, level, card count and lock, named as the
// cell's enums want them. The cell is bound when its object first wakes.
UI_SkillItemCell* BuildSkillItemCell(const std::string& name, Transform* parent, Vec2 offset, Vec2 size);

}  // namespace wm

#pragma once
// The detail popup of one skill on the skill screen: this level's and the next level's
// effect, and the buttons to fit it to the current car, take it off, or upgrade it with
// gold and cards.

#include <functional>

#include "ui/UIComponent.h"

namespace wm {

class CarInfo;
class SkillInfo;

class UI_SkillInfoPopup : public UIComponent {
    WM_UI_ENUM(E_TEXT, SkillNameText, SkillDesText01, SkillDesText02, EquipButtonText, UpgradeCostText,
               UpgradeButtonText, CancelButtonText)
    WM_UI_ENUM(E_IMAGE, SkillIconImage, SkillNameLabel, SkillDesLabel01, SkillDesLabel02, SkillIconLabel,
               SkillEquipButton, SkillUpgradeButton, SkillCancelButton, SkillUpgradeCostLabel, SkillUnequipButton)

public:
    using SkillIndexInfoCallback = std::function<void(int index, const SkillInfo* info)>;
    using CallBack = std::function<void()>;

    SkillInfo* skillInfo = nullptr;
    SkillIndexInfoCallback skillIndexInfoCallback;
    CallBack SkillPanelInit;
    int slotIndex = 0;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    using UIComponent::SetContent;
    // Fills the popup for `skill`.
    void SetContent(const SkillInfo* skill);

    void Equip();
    void Unequip();
    void Upgrade();
    void Exit();

private:
    static const CarInfo* CurCar();
};

}  // namespace wm

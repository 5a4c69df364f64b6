#pragma once
// The car select screen's body: page through the cars (each one is put into the scene
// as it is shown), buy one with diamonds, choose a skill slot and pay diamonds to
// re-roll the skill in it.

#include <memory>
#include <vector>

#include "ui/UIComponent.h"

namespace wm {

class Button;
class CarInfo;
class SkillInfo;
class ToggleGroup;
class UI_SelectSkillCell;

class UI_CarSelectPanel : public UIComponent {
    WM_UI_ENUM(E_TEXT, CarNameText, SkillDescriptionText, SkillPriceText, CarBuyText)
    WM_UI_ENUM(E_IMAGE, LockPanel)
    WM_UI_ENUM(E_BUTTON, SelectSkillButton, BuyButton)

public:
    std::vector<std::shared_ptr<CarInfo>> carInfoes;
    std::vector<UI_SelectSkillCell*> skillCells;
    UI_SelectSkillCell* curSkillCell = nullptr;
    ToggleGroup* toggleGroup = nullptr;
    std::vector<Button*> DisableButtons;
    int curIndex = 0;
    const SkillInfo* curSkillInfo = nullptr;
    int curPrice = 0;
    bool isSkillButtonAnimating = false;
    bool isShuffling = false;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }
    const UiEnumInfo* GetEnumButton() const override { return &E_BUTTON_Info(); }

    void Init();
    void CarChangeButton(int num);
    void SelectSkillCallback(const SkillInfo* info, UI_SelectSkillCell* cell);
    void SkillShuffle();
    void ShuffleCallback();
    void BuyCar();
    void StartGame();
    void Close();

    CarInfo* CurCar() const;

protected:
    void OnDisable() override;

private:
    // Decides the new skill of a re-rolled slot: one the car does not carry yet. The re-roll's
    // diamonds are taken here, in one save with the skill: a roll cut short costs nothing.
    void RollSkill(int index);
    void RevertToOwnedCar();
    void Notice(const char* textKey);
    // The skills a re-roll can give the car: those it does not carry yet.
    static std::vector<const SkillInfo*> RerollPool(const CarInfo& car);
    void SetShown(Button* button, bool shown);

    int m_rollPrice = 0;
};

}  // namespace wm

#pragma once
// The garage's body. Shows one car of the car table at a time (curIndex survives
// hiding: the garage reopens on the car last shown). An owned car shown becomes the
// car played; a car not owned shows its price on the buy button and hides the upgrades.

#include <any>
#include <memory>
#include <vector>

#include "core/EventTypes.h"
#include "data/CarInfo.h"
#include "ui/UIComponent.h"

namespace wm {

class UI_GarageSlot;
class UI_UpButton;
class UI_UpLabel;

class UI_GaragePanel : public UIComponent {
    WM_UI_ENUM(E_TEXT, BuyText)
    WM_UI_ENUM(E_IMAGE, DiaIcon, BuyButton, GoldIcon)

public:
    std::vector<UI_GarageSlot*> skillSlots;
    // Indexed by CarStatType.
    std::vector<UI_UpButton*> upButtons;
    std::vector<UI_UpLabel*> carStatLabels;
    std::vector<std::shared_ptr<CarInfo>> carInfoes;
    int curIndex = 0;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    void Init();
    void ChangeCar(int num);
    void BuyCar();
    void CarUpgrade(int type);
    void ShowSkillPanel();
    void Exit();
    void CarSkillChange(EVENT_TYPE eventType, Component* sender, const std::any& param);

    // The car shown, or null for an empty car table.
    CarInfo* CurCar() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpButtonSetting();
    void StatLabelSetting();
    void Notice(const char* textKey);

    bool m_started = false;
};

}  // namespace wm

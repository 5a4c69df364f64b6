#pragma once
// The garage's small parts: a stat's upgrade button, a stat's value label, a fitted
// skill's picture and the main menu's garage button with its new-skill mark.

#include <any>
#include <string>

#include "core/EventTypes.h"
#include "ui/UIComponent.h"

namespace wm {

class SkillInfo;

// A float as a player reads it: no trailing zeros ("12.4", "100", "0.53").
std::string FormatStatValue(float value);
// Two decimals ("F2").
std::string FormatF2(float value);

class UI_UpButton : public UIComponent {
    WM_UI_ENUM(E_TEXT, UpCost, LvText, UpText, UpNumText)
    WM_UI_ENUM(E_IMAGE, DiaIcon)

public:
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    // The currency mark's sprite ("UI/SmallGoldIcon", "UI/SmallDiamondIcon").
    void SetIcon(const std::string& sprite);
    // `level` -1 = maxed: "Max" in place of the price and no currency mark.
    void SetButtonStat(const std::string& price, int level, float gain);
};

class UI_UpLabel : public UIComponent {
    WM_UI_ENUM(E_TEXT, UpTitle, UpPointText)

public:
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    void SetStats(float stat);
};

class UI_GarageSlot : public UIComponent {
    WM_UI_ENUM(E_TEXT, SlotLvText)
    WM_UI_ENUM(E_IMAGE, GarageSlot, SlotLvLabel, TitleImage)

public:
    const SkillInfo* skillInfo = nullptr;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }
    // A key of the skill table shows that skill; anything else an empty slot.
    void SetSkill(const std::string& key);
};

class UI_GarageButton : public UIComponent {
    WM_UI_ENUM(E_TEXT, MainText)
    WM_UI_ENUM(E_IMAGE, GarageButton, MainIcon, NewIcon)

public:
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
    const UiEnumInfo* GetEnumImage() const override { return &E_IMAGE_Info(); }

    void Tap();
    void ChangeGarage(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetNewIcon(bool on);
    bool m_subscribed = false;
};

}  // namespace wm

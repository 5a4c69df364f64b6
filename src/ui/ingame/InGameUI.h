#pragma once
// The in-run HUD (screen name "InGame"): stage number, kill progress that becomes the
// boss's hit point bar, the pause button, the run's floating texts and the boss warning.
// Its companions come and go with it: the sticks and the boss marker overlay.
// It listens while hidden too (the pause screen hides it mid-run).

#include <any>
#include <map>
#include <string>

#include "core/EventManager.h"
#include "ui/GUIControl.h"

namespace wm {

class FloatingTextComponent;
class GameObject;
class HpBar;
class Transform;
class UI_InGameInfoPanel;

class InGameUI : public GUIControl {
public:
    static constexpr const char* kName = "InGame";

    UI_InGameInfoPanel* inGameInfoPanel = nullptr;
    FloatingTextComponent* floatingTextComponent = nullptr;
    // Template path of a per-enemy bar.
    std::string hpBar;
    Transform* hpBarParent = nullptr;
    GameObject* bossPanel = nullptr;
    std::map<int, HpBar*> hpBarDic;

    InGameUI();

    std::string Name() const override { return kName; }
    void OnShow() override;
    void OnHide() override;

    void InGameStart(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void EnemyDead(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void InGameHpChange(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void FloatText(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void SetHpBar(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void InGameBossAppear(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void InGameExpChange(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void StageEnd(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void InGameBossHpChange(EVENT_TYPE eventType, Component* sender, const std::any& param);
    // Not subscribed: the boss is shown by the boss bar and the marker overlay, and a
    // per-enemy bar here would have nothing to follow. Kept for a design that wants it.
    void ActiveHpBar(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void OnAwake() override;
    void OnVirDestroy() override;

private:
    void Subscribe(bool on);
    bool m_subscribed = false;
};

}  // namespace wm

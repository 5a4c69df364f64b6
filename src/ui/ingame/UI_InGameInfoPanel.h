#pragma once
// The HUD's top strip: the stage number within the map, the kill progress bar toward the
// boss (swapped for the boss's hit point bar once the boss has come) and the pause
// button, which only players past the tutorial get.

#include <string>

#include "ui/UIComponent.h"

namespace wm {

class GameObject;
class EnemySpawner;
class TextBar;

class UI_InGameInfoPanel : public UIComponent {
public:
    WM_UI_ENUM(E_TEXT, StageNumText)
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }

    static constexpr float kBarSeconds = 0.4f;
    static constexpr float kBossFillSeconds = 1.0f;

    TextBar* BossTextBar = nullptr;
    TextBar* ZombieTextBar = nullptr;
    GameObject* pauseBtn = nullptr;
    // A horde run has no boss to count down to, so its bar stays hidden. Null: never a horde.
    const EnemySpawner* enemySpawner = nullptr;
    bool isBossAppear = false;

    void Init();
    // The argument is not used: the number always comes from the progress.
    void SetStageText(int stage);
    void SetZombieTextBar(const std::string& text, float value);
    void BossAppear(bool active);
    void SetBossTextBar(float curHp, float maxHp);
    void PauseButton();

    // "12/5000": the current points cut to a whole number, the maximum in its shortest form.
    static std::string BossHpText(float curHp, float maxHp);

protected:
    void OnEnable() override;

private:
    void ShowBars();
};

}  // namespace wm

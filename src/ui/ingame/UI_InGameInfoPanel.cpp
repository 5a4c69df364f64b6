/*
 * Keeps the HUD strip in step with the run. isBossAppear and the spawner's horde size decide in
 * ShowBars which bar is visible, and every change of the flag here is followed by that call.
 * Progress and hit points arrive through the setters, which write the caption at once and let the
 * fill glide.
 */
#include "ui/ingame/UI_InGameInfoPanel.h"

#include <algorithm>
#include <charconv>

#include "core/GameManager.h"
#include "data/TableManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/ingame/TextBar.h"

namespace wm {

void UI_InGameInfoPanel::OnEnable() {
    // Applied again at each enable, so the bars match the current flag and horde size after the
    // strip was hidden.
    ShowBars();
    if (pauseBtn) pauseBtn->SetActive(UserManager::IsTutorial());
}

void UI_InGameInfoPanel::ShowBars() {
    if (BossTextBar) BossTextBar->gameObject()->SetActive(isBossAppear);
    const bool horde = enemySpawner && enemySpawner->HordeSize() > 0;
    // Before the boss comes a horde run shows neither bar; once it has come the boss bar shows,
    // horde or not.
    if (ZombieTextBar) ZombieTextBar->gameObject()->SetActive(!isBossAppear && !horde);
}

void UI_InGameInfoPanel::Init() {
    isBossAppear = false;
    ShowBars();
    SetTextAt(E_TEXT::StageNumText, std::to_string(GameManager::MaxStage()));
}

void UI_InGameInfoPanel::SetStageText(int /*stage*/) {
    const int maxStage = GameManager::MaxStage();
    const auto map = TableManager::MapInfoTable().GetCurMapInfo(maxStage);
    const int start = map ? map->stageStartNum : 0;
    // Counts from 1 within the map: with a map starting at stage 11 and progress at 13, the text
    // is "3".
    SetTextAt(E_TEXT::StageNumText, std::to_string(maxStage - start + 1));
}

void UI_InGameInfoPanel::SetZombieTextBar(const std::string& text, float value) {
    if (!ZombieTextBar) return;
    ZombieTextBar->SetFillAmountDO(value, kBarSeconds);
    ZombieTextBar->SetText(text);
}

void UI_InGameInfoPanel::BossAppear(bool active) {
    isBossAppear = active;
    ShowBars();
    if (!BossTextBar) return;
    // The bar is emptied first, so that it visibly fills from 0 to 1 whatever it showed before. A
    // hit point change during that second cuts the filling short.
    BossTextBar->SetFillAmount(0);
    BossTextBar->SetFillAmountDO(1, kBossFillSeconds);
}

std::string UI_InGameInfoPanel::BossHpText(float curHp, float maxHp) {
    // Shortest digits that read back as the same float, never in exponent form.
    char max[64];
    // In fixed form even the largest or smallest float fits in 64 characters. to_chars writes no
    // terminating zero, so the string is built from the start and end pointers.
    const auto end = std::to_chars(max, max + sizeof max, maxHp, std::chars_format::fixed).ptr;
    return std::to_string(static_cast<int>(std::max(curHp, 0.0f))) + "/" + std::string(max, end);
}

void UI_InGameInfoPanel::SetBossTextBar(float curHp, float maxHp) {
    if (!BossTextBar) return;
    BossTextBar->SetText(BossHpText(curHp, maxHp));
    // 30 of 120 points gives 0.25. A maximum of 0 empties the bar and avoids the division.
    BossTextBar->SetFillAmountDO(maxHp != 0 ? curHp / maxHp : 0.0f, kBarSeconds);
}

void UI_InGameInfoPanel::PauseButton() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Show("InGamePause");
}

}  // namespace wm

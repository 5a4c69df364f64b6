#include "ui/overlay/UI_ZombieSettingPanel.h"

#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

void ShowFigure(EnemyController* figure, const EnemyStatInfoTable& stats, const std::string& key) {
    if (!figure) return;
    const bool shown = !key.empty() && stats.IsExist(key);
    if (shown) figure->SetObjectUI(*stats.GetInfo(key));
    figure->gameObject()->SetActive(shown);
}

}  // namespace

void UI_ZombieSettingPanel::Awake() {
    EventManager::on(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, OnEvent::Bind(this, &UI_ZombieSettingPanel::ZombieSetting));
    m_subscribed = true;
}

void UI_ZombieSettingPanel::OnDestroy() {
    if (m_subscribed) {
        EventManager::off(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI,
                          OnEvent::Bind(this, &UI_ZombieSettingPanel::ZombieSetting));
    }
}

void UI_ZombieSettingPanel::ZombieSetting(EVENT_TYPE, Component*, const std::any& param) {
    const StageInfo* const* stage = EventParam<const StageInfo*>(param);
    ZombieSetting(stage ? *stage : nullptr);
}

void UI_ZombieSettingPanel::ZombieSetting(const StageInfo* stage) {
    gameObject()->SetActive(stage != nullptr);
    if (!stage) return;
    const SpawnInfoTable& spawns = TableManager::SpawnInfoTable();
    if (!spawns.IsExist(stage->spawnKey)) {
        Log::Error("UI_ZombieSettingPanel: StageTable row \"" + stage->id + "\" names spawnKey \"" + stage->spawnKey +
                   "\" that SpawnTable lacks");
        return;
    }
    const auto spawn = spawns.GetInfo(stage->spawnKey);
    const EnemyStatInfoTable& stats = TableManager::EnemyStatInfoTable();
    if (defaultEnmeyCon && stats.IsExist(spawn->defaultZKey)) {
        defaultEnmeyCon->SetObjectUI(*stats.GetInfo(spawn->defaultZKey));
    }
    if (spawn->zombieSpawnList.empty()) return;
    EnemyController* figures[] = {Z1, Z2, Z3, Z4};
    for (size_t k = 0; k < 4; ++k) {
        const std::string key = k < spawn->zombieSpawnList.size() ? spawn->zombieSpawnList[k].first : std::string();
        ShowFigure(figures[k], stats, key);
    }
    ShowFigure(Boss, stats, spawn->bossKey);
}

}  // namespace wm

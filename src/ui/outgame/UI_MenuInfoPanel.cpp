#include "ui/outgame/UI_MenuInfoPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "data/TableManager.h"
#include "ui/UiText.h"

namespace wm {
namespace {

// The map whose stage range holds `stage`; past the last range, the last map.
const MapInfo* MapOfStage(const MapInfoTable& maps, int stage) {
    const MapInfo* last = nullptr;
    for (const auto& map : maps.GetArray()) {
        last = map.get();
        if (stage >= map->stageStartNum && stage < map->stageEndNum) return map.get();
    }
    return last;
}

}  // namespace

void UI_MenuInfoPanel::Refresh() {
    SetTextAt(E_TEXT::TitleText, UiText("GameTitle"));
    const CarInfoTable& cars = TableManager::CarInfoTable();
    const std::string& carKey = GameManager::CurCarKey();
    SetTextAt(E_TEXT::CarNameText, cars.IsExist(carKey) ? UiText(cars.GetInfo(carKey)->name) : "");

    // Past the last stage the last one is replayed; show that one.
    const int stageCount = TableManager::StageInfoTable().GetLength();
    const int stage = stageCount > 0 ? std::min(GameManager::MaxStage(), stageCount - 1) : GameManager::MaxStage();
    SetTextAt(E_TEXT::StageText, UiText("Stage") + " " + std::to_string(stage + 1));
    const MapInfo* map = MapOfStage(TableManager::MapInfoTable(), stage);
    SetTextAt(E_TEXT::MapNameText, map ? UiText(map->name) : "");
}

}  // namespace wm

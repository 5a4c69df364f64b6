/*
 * Shows one map at a time and announces the choice as events. Init starts from the map that holds
 * the highest stage reached, while paging walks the table by curIndex and also stores the chosen
 * key. Both go through SetMapInfo, which sends the map's stage to the showcase and fills in the
 * texts.
 */
#include "ui/mapselect/UI_MapChoice.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"

namespace wm {

void UI_MapChoice::Init() {
    const MapInfoTable& maps = TableManager::MapInfoTable();
    mapInfos = maps.GetArray();
    if (mapInfos.empty()) {
        Log::Error("MapSelect: the map table is empty; nothing to show");
        return;
    }
    const auto current = maps.GetCurMapInfo(GameManager::MaxStage());
    if (!current) return;
    SetMapInfo(*current);
    // std::any matches the exact type only, so the pointer is cast to const MapInfo* for receivers
    // that ask for that type.
    EventManager::emit(EVENT_TYPE::MAP_SELECT, this, static_cast<const MapInfo*>(current.get()));
}

void UI_MapChoice::SetMapInfo(const MapInfo& map) {
    if (const auto stage = TableManager::StageInfoTable().GetInfoToIndex(map.curStage)) {
        EventManager::emit(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, this, static_cast<const StageInfo*>(stage.get()));
    }
    // Map names are localisation keys here, as on the main menu; unknown ones show as they are.
    SetTextAt(E_TEXT::MapText, UiText(map.name));
    // Counts from 1 within the map: with a start of 11 and a highest stage of 12, progress is 2.
    const int progress = GameManager::MaxStage() - map.stageStartNum + 1;
    SetTextAt(E_TEXT::StageText, std::to_string(progress) + "/" + std::to_string(map.stageEndNum - map.stageStartNum));
}

void UI_MapChoice::MapChangeButton(int num) {
    if (mapInfos.empty()) return;
    const int count = static_cast<int>(mapInfos.size());
    curIndex += num;
    // With three maps, -1 from index 0 gives -1 and becomes 2; +1 from index 2 gives 3 and becomes
    // 0. This fits steps of one: a larger step is not carried over but lands on the first or last
    // map.
    if (curIndex < 0) curIndex = count - 1;
    if (curIndex >= count) curIndex = 0;
    mapInfo = mapInfos[static_cast<size_t>(curIndex)];
    SetMapInfo(*mapInfo);
    // Stored before the event, so a receiver that reads the current map key already finds the new
    // map.
    GameManager::SetCurMapKey(mapInfo->id);
    EventManager::emit(EVENT_TYPE::MAP_SELECT, this, static_cast<const MapInfo*>(mapInfo.get()));
}

void UI_MapChoice::StartButton() {
    EventManager::emit(EVENT_TYPE::INGMAE_START, this);
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Show("InGame");
    // The HUD hides this screen when it comes up; without one the run still must not
    // start under the map select.
    GUIManager::Hide("MapSelect");
}

void UI_MapChoice::Close() {
    GUIManager::Show("OutGame");
    UiSound::PlaySfx("Button_Click_Nor");
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, this, false);
}

}  // namespace wm

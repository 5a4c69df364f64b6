/*
 * Shows one arena at a time, found by its object's name. Start indexes the arenas, subscribes to
 * MAP_SELECT and shows the one the map table gives for GameManager::MaxStage(); later selections
 * arrive as events. Both paths end in Show, the one place that sets the current arena.
 */
#include "world/MapController.h"

#include "core/GameManager.h"
#include "data/InfoTables.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "world/Map.h"

namespace wm {

void MapController::Start() {
    for (Map* map : maps) {
        if (!map) continue;
        const std::string& name = map->gameObject()->Name();
        if (!mapDic.emplace(name, map).second)
            Log::Error("MapController: two arenas named \"" + name + "\"; the first is kept");
    }
    EventManager::on(EVENT_TYPE::MAP_SELECT, OnEvent::Bind(this, &MapController::MapSelect));
    m_subscribed = true;
    const MapInfoTable& table = mapTable ? *mapTable : TableManager::MapInfoTable();
    if (const auto info = table.GetCurMapInfo(GameManager::MaxStage())) SetMap(*info);
    else Log::Error("MapController: the map table is empty; no arena shown");
}

void MapController::OnDestroy() {
    if (m_subscribed) EventManager::off(EVENT_TYPE::MAP_SELECT, OnEvent::Bind(this, &MapController::MapSelect));
}

bool MapController::SetMap(const MapInfo& info) {
    auto it = mapDic.find(info.prefabName);
    if (it == mapDic.end()) {
        Log::Error("MapController.SetMap: map \"" + info.id + "\" names arena \"" + info.prefabName +
                   "\", which is not in the scene");
        return false;
    }
    Show(it->second);
    return true;
}

void MapController::SelectMap(const std::string& mapKey) {
    auto it = mapDic.find(mapKey);
    if (it != mapDic.end()) Show(it->second);
}

// Every arena is hidden first, and MAP_SETTING goes out while the new one is still inactive, so it
// is announced before it is shown. The bake comes last; its failure does not undo the switch.
void MapController::Show(Map* map) {
    for (Map* m : maps)
        if (m) m->gameObject()->SetActive(false);
    curMap = map;
    EventManager::emit(EVENT_TYPE::MAP_SETTING, this, map);
    map->gameObject()->SetActive(true);
    if (bakeNavMesh) map->BakeNavMesh();
}

void MapController::MapSelect(EVENT_TYPE, Component*, const std::any& param) {
    // A payload of another type or a null record is ignored.
    if (const auto* info = EventParam<const MapInfo*>(param); info && *info) SelectMap((*info)->prefabName);
}

}  // namespace wm

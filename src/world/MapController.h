#pragma once
// Shows the arena of the player's progress when the scene starts and switches arenas
// when the map select screen asks; every switch is announced with MAP_SETTING.

#include <map>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm {

class Map;
class MapInfoTable;
struct MapInfo;

class MapController : public Component {
public:
    std::vector<Map*> maps;
    std::map<std::string, Map*> mapDic;
    Map* curMap = nullptr;
    // The map records; the table manager's when not set.
    const MapInfoTable* mapTable = nullptr;
    // Whether showing an arena bakes its navigation surface (off in tests that only switch).
    bool bakeNavMesh = true;

    Map* CurMap() const { return curMap; }

    // False (logged) when no arena carries the record's prefabName: the shown arena stays.
    bool SetMap(const MapInfo& info);
    // A name that is not an arena of the scene is ignored.
    void SelectMap(const std::string& mapKey);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(Map* map);
    void MapSelect(EVENT_TYPE type, Component* sender, const std::any& param);
    bool m_subscribed = false;
};

}  // namespace wm

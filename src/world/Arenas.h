#pragma once
// Builds the arenas from their layouts: ground and obstacle models, static colliders
// (tag "Map", layer Map), a ring of walls round the edge, marker objects, and the
// geometry the navigation surface is baked from. Each arena is a template under
// "Prefab/Maps/<prefabName>", named after the map record's prefabName.

#include <string>
#include <vector>

#include "world/ArenasLayout.h"

namespace wm {

class GameObject;
class Map;
class MapInfoTable;
class Transform;

class Arenas {
public:
    static std::string TemplatePath(const std::string& prefabName);
    // A new arena object (active) with its Map component filled in.
    static GameObject* Build(const ArenaLayout& layout, Transform* parent = nullptr);
    // The same, left inactive (template recipes).
    static GameObject* BuildInactive(const ArenaLayout& layout, Transform* parent = nullptr);
    // One template per map record; records naming the same arena share it.
    static void RegisterTemplates(const MapInfoTable& maps);
    // A copy of every registered arena of the table under `parent`, in record order.
    static std::vector<Map*> InstantiateAll(const MapInfoTable& maps, Transform* parent);
};

}  // namespace wm

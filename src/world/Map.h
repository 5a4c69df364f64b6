#pragma once
// One arena of the scene: its marker lists (rival car spawns, item boxes) and the
// navigation surface it bakes when it is shown.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/nav/NavGeometry.h"

namespace wm {

class Transform;

class Map : public Component {
public:
    std::vector<Transform*> spawnPosArr;
    std::vector<Transform*> itemPosArr;
    // What the navigation surface is baked from: the ground and the obstacles cut out.
    NavArenaGeometry navGeometry;

    const std::vector<Transform*>& GetSpawnPos() const { return spawnPosArr; }
    const std::vector<Transform*>& GetItemPos() const { return itemPosArr; }

    // Bakes this arena's surface and swaps it into the navigation facility; on failure
    // the old surface stays and the reason is logged.
    bool BakeNavMesh();
};

}  // namespace wm

#include "world/Map.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/Navigation.h"

namespace wm {

bool Map::BakeNavMesh() {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Bake(navGeometry, NavBakeSettings{}, &error);
    if (!mesh) {
        Log::Error("Map " + gameObject()->Name() + ": navigation bake failed: " + error);
        return false;
    }
    Navigation::Main().SetNavMesh(std::move(mesh));
    return true;
}

}  // namespace wm

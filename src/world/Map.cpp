#include "world/Map.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"

namespace wm {

namespace {

bool SameObstacle(const NavObstacle& a, const NavObstacle& b) {
    return a.shape == b.shape && a.center == b.center && a.halfSize == b.halfSize && a.yaw == b.yaw &&
           a.radius == b.radius && a.height == b.height;
}

bool SameGeometry(const NavArenaGeometry& a, const NavArenaGeometry& b) {
    if (a.outline != b.outline || a.discCenter != b.discCenter || a.discRadius != b.discRadius ||
        a.discSegments != b.discSegments || a.obstacles.size() != b.obstacles.size())
        return false;
    for (size_t i = 0; i < a.obstacles.size(); ++i)
        if (!SameObstacle(a.obstacles[i], b.obstacles[i])) return false;
    return true;
}

// The surface baked last and what it was baked from: the next run on the same arena (a retry,
// the simulator's next stage) takes it back instead of baking the same surface again.
struct LastBake {
    uint32_t meshId = 0;
    NavArenaGeometry geometry;
};

LastBake& Last() {
    static LastBake last;
    return last;
}

}  // namespace

bool Map::BakeNavMesh() {
    Navigation& nav = Navigation::Main();
    if (nav.Mesh() && nav.Mesh()->Id() == Last().meshId && SameGeometry(Last().geometry, navGeometry)) {
        // A fresh crowd all the same, as a new surface would bring.
        nav.SetNavMesh(nav.TakeNavMesh());
        return true;
    }
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Bake(navGeometry, NavBakeSettings{}, &error);
    if (!mesh) {
        Log::Error("Map " + gameObject()->Name() + ": navigation bake failed: " + error);
        return false;
    }
    Last() = {mesh->Id(), navGeometry};
    nav.SetNavMesh(std::move(mesh));
    return true;
}

}  // namespace wm

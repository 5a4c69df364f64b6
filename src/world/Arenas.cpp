/*
 * Turns an arena layout into an object tree and, alongside it, the navigation geometry and marker
 * lists of its Map component. RegisterTemplates loads the layouts and stores a build recipe for
 * each distinct prefabName; InstantiateAll later makes copies through those recipes, so
 * registration has to come first. Obstacles are written twice, as a collider and as a navigation
 * shape, and the two must agree or cars would be routed through solid things.
 */
#include "world/Arenas.h"

#include <cmath>
#include <memory>
#include <set>

#include "core/Layers.h"
#include "data/InfoTables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMeshes.h"
#include "world/Map.h"

namespace wm {

namespace {

constexpr int kWallSegments = 48;
constexpr float kWallHeight = 1.6f;

GameObject* MapPiece(const std::string& name, Transform* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->SetTag(Tags::Map);
    obj->SetLayer(Layers::Map);
    return obj;
}

void AddMesh(GameObject* obj, MeshData data) {
    obj->AddComponent<MeshRenderer>(std::make_shared<const MeshData>(std::move(data)));
}

MeshData ObstacleMesh(const ArenaObstacle& o) {
    switch (o.kind) {
        case ArenaObstacleKind::Wreck: return ProceduralMeshes::Wreck(o.variant, o.color);
        case ArenaObstacleKind::Barrier: return ProceduralMeshes::Barrier(o.size.x, o.color);
        case ArenaObstacleKind::Building: {
            // 3.2 units of height to a floor, rounded down: a height of 8 gives 2 floors, and a
            // height of 2 still gives 1.
            const int floors = std::max(1, static_cast<int>(o.size.y / 3.2f));
            return ProceduralMeshes::Building(o.size, floors, o.color, Color(0.75f, 0.7f, 0.35f));
        }
        case ArenaObstacleKind::Crate: return ProceduralMeshes::Crate(o.size, o.color);
        case ArenaObstacleKind::Pillar: return ProceduralMeshes::Pillar(o.size.x, o.size.y, o.color);
    }
    return {};
}

// The wreck model is a car of the default size whatever the layout says.
Vec3 FootprintOf(const ArenaObstacle& o) {
    // These sizes feed both the box collider and the navigation box, so a change to the wreck or
    // barrier model needs a matching change here.
    if (o.kind == ArenaObstacleKind::Wreck) return {CarLook{}.width, 1.6f, CarLook{}.length};
    if (o.kind == ArenaObstacleKind::Barrier) return {o.size.x, 1.1f, 0.8f};
    return o.size;
}

void AddObstacle(GameObject* root, Map* map, const ArenaObstacle& o, size_t index) {
    GameObject* obj = MapPiece("Obstacle_" + std::to_string(index), &root->transform());
    // The layout's second coordinate is world z, so pos.y goes into z.
    obj->transform().SetLocalPosition({o.pos.x, 0, o.pos.y});
    obj->transform().SetLocalEulerAngles({0, o.yaw, 0});
    AddMesh(obj, ObstacleMesh(o));
    // For a pillar size.x is the radius, not a width, and size.z is not used. Its round shape also
    // makes yaw irrelevant to the collider and the navigation cylinder.
    if (o.kind == ArenaObstacleKind::Pillar) {
        auto* c = obj->AddComponent<CapsuleCollider>();
        c->SetRadius(o.size.x);
        c->SetHeight(o.size.y);
        // The model stands on the ground, so the collider's centre is raised by half its height.
        c->SetCenter({0, o.size.y * 0.5f, 0});
        map->navGeometry.obstacles.push_back(NavObstacle::Cylinder(o.pos, o.size.x, o.size.y));
        return;
    }
    const Vec3 size = FootprintOf(o);
    auto* c = obj->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetCenter({0, size.y * 0.5f, 0});
    // Same footprint, height and yaw as the box collider above; the navigation shape takes them
    // directly because it does not read the object's transform.
    map->navGeometry.obstacles.push_back(NavObstacle::Box(o.pos, {size.x, size.z}, size.y, o.yaw));
}

void AddWalls(GameObject* root, const ArenaLayout& layout) {
    // Barriers just outside the walkable disc keep cars on the ground.
    const float r = layout.groundRadius + 0.6f;
    // An equal share of the circumference plus 0.4 of overlap to close the joints. For a ground
    // radius of 75, r is 75.6, the share is about 9.9 and the length about 10.3.
    const float length = 2 * kPi * r / kWallSegments + 0.4f;
    auto mesh = std::make_shared<const MeshData>(ProceduralMeshes::Barrier(length, layout.wallColor));
    for (int i = 0; i < kWallSegments; ++i) {
        // Steps of 7.5 degrees, counted from +z toward +x: wall 12 is at 90 degrees, at (r, 0, 0).
        const float angle = 360.0f * static_cast<float>(i) / kWallSegments;
        const float rad = angle * kDeg2Rad;
        GameObject* wall = MapPiece("Wall_" + std::to_string(i), &root->transform());
        wall->transform().SetLocalPosition({std::sin(rad) * r, 0, std::cos(rad) * r});
        // Along the tangent: the barrier model runs along its local x.
        wall->transform().SetLocalEulerAngles({0, angle, 0});
        wall->AddComponent<MeshRenderer>(mesh);
        auto* c = wall->AddComponent<BoxCollider>();
        // The box is 1 deep and centred 0.6 outside the ground radius, so its inner face lies 0.1
        // beyond the walkable edge. Walls are not added to navGeometry, whose disc already ends
        // before them.
        c->SetSize({length, kWallHeight, 1.0f});
        c->SetCenter({0, kWallHeight * 0.5f, 0});
    }
}

void AddMarkers(GameObject* root, const std::vector<Vec2>& points, const char* prefix,
                std::vector<Transform*>& out) {
    // Markers keep the layout's order, so an index in out matches the index in points. The
    // pointers belong to children of root and end with it.
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* marker = GameObject::Create(prefix + std::to_string(i), &root->transform());
        marker->transform().SetLocalPosition({points[i].x, 0, points[i].y});
        out.push_back(&marker->transform());
    }
}

}  // namespace

std::string Arenas::TemplatePath(const std::string& prefabName) { return "Prefab/Maps/" + prefabName; }

GameObject* Arenas::Build(const ArenaLayout& layout, Transform* parent) {
    GameObject* root = BuildInactive(layout, parent);
    // Activated last, once the Map's geometry and marker lists are filled.
    root->SetActive(true);
    return root;
}

GameObject* Arenas::BuildInactive(const ArenaLayout& layout, Transform* parent) {
    GameObject* root = GameObject::Create(layout.name, parent, false);
    Map* map = root->AddComponent<Map>();
    // This assignment replaces the whole geometry, so it must come before AddObstacle appends to
    // it.
    map->navGeometry = NavArenaGeometry::Disc(layout.groundRadius);

    GameObject* ground = MapPiece("Ground", &root->transform());
    GroundLook look;
    // Drawn 2 units wider than the walkable disc, so the ground carries on beneath the wall ring.
    look.radius = layout.groundRadius + 2;
    look.tileA = layout.tileA;
    look.tileB = layout.tileB;
    look.rim = layout.rim;
    AddMesh(ground, ProceduralMeshes::Ground(look));
    // A slab just under the surface: "Map" for every query that looks for the ground,
    // and below every body, so it never blocks one.
    auto* slab = ground->AddComponent<BoxCollider>();
    slab->SetSize({look.radius * 2, 1, look.radius * 2});
    // A height of 1 centred at -0.5 puts the top face at y = 0.
    slab->SetCenter({0, -0.5f, 0});

    for (size_t i = 0; i < layout.obstacles.size(); ++i) AddObstacle(root, map, layout.obstacles[i], i);
    AddWalls(root, layout);
    AddMarkers(root, layout.spawnPoints, "SpawnPos_", map->spawnPosArr);
    AddMarkers(root, layout.itemPoints, "ItemPos_", map->itemPosArr);
    return root;
}

void Arenas::RegisterTemplates(const MapInfoTable& maps) {
    std::set<std::string> done;
    for (const auto& info : maps.GetArray()) {
        // insert reports false for a name already seen, so an arena shared by several records is
        // loaded and registered once.
        if (!done.insert(info->prefabName).second) continue;
        const std::string name = info->prefabName;
        // The layout is read once; every copy is built from it.
        auto layout = std::make_shared<const ArenaLayout>(ArenaLayout::Load(name));
        // The recipe holds a share of the layout, which therefore outlives this function.
        Templates::Register(TemplatePath(name), [layout] { return BuildInactive(*layout); });
    }
}

std::vector<Map*> Arenas::InstantiateAll(const MapInfoTable& maps, Transform* parent) {
    std::vector<Map*> out;
    std::set<std::string> done;
    for (const auto& info : maps.GetArray()) {
        // One copy per distinct arena, not per record. With repeated names or a failed arena the
        // result is shorter than the table, so its indices do not stand for record indices.
        if (!done.insert(info->prefabName).second) continue;
        GameObject* obj = Templates::Instantiate(TemplatePath(info->prefabName), parent);
        if (!obj) {
            Log::Error("Arenas: no arena template for map \"" + info->id + "\" (" + info->prefabName + ")");
            continue;
        }
        if (Map* map = obj->GetComponent<Map>()) out.push_back(map);
    }
    return out;
}

}  // namespace wm

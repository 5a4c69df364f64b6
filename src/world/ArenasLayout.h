#pragma once
// An arena's layout as data, read from assets/Scene/Arena_<name>.json:
//   { "Arena": { "groundRadius": 80, "openRadius": 12,
//                "tileA": [r,g,b], "tileB": [r,g,b], "rim": [r,g,b], "wallColor": [r,g,b],
//                "obstacles": [ { "kind": "wreck", "pos": [x, z], "size": [w, h, d],
//                                 "yaw": 30, "color": [r,g,b], "variant": 1 }, ... ],
//                "spawnPoints": [[x, z], ...], "itemPoints": [[x, z], ...] } }
// Kinds: wreck, barrier, building, crate, pillar (size [radius, height] for a pillar).
// A bad entry is skipped with a warning naming the file, index and field; an obstacle
// that reaches into the open centre or past the ground's edge is skipped the same way.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

enum class ArenaObstacleKind { Wreck, Barrier, Building, Crate, Pillar };

struct ArenaObstacle {
    ArenaObstacleKind kind = ArenaObstacleKind::Crate;
    Vec2 pos;                // (x, z) of the footprint's centre
    Vec3 size{2, 2, 2};      // full width, height, depth (pillar: radius, height)
    float yaw = 0;
    Color color{0.5f, 0.5f, 0.5f};
    int variant = 0;

    // Half the footprint's extent from its centre (enough to keep clear of the centre and edge).
    float ReachRadius() const;
};

struct ArenaLayout {
    static constexpr float kMinGroundRadius = 75;

    std::string name;
    float groundRadius = 80;
    // Kept free of obstacles: cars start at the origin.
    float openRadius = 12;
    Color tileA{0.30f, 0.31f, 0.29f};
    Color tileB{0.25f, 0.26f, 0.25f};
    Color rim{0.55f, 0.45f, 0.12f};
    Color wallColor{0.45f, 0.45f, 0.47f};
    std::vector<ArenaObstacle> obstacles;
    std::vector<Vec2> spawnPoints;
    std::vector<Vec2> itemPoints;

    // The layout of "Scene/Arena_<name>.json"; a missing file gives an open arena with a warning.
    static ArenaLayout Load(const std::string& name);
    // The same from data already read.
    static ArenaLayout FromData(const std::string& name, const class SceneData& data);
};

}  // namespace wm

#pragma once
// The arena the navigation tests share: a 150-radius disc, a 4 x 4 box at (10, 0, 0) and a
// walled pen around (-40, 0, 0) whose inside cannot be reached.

#include <memory>

#include "platform/nav/NavMesh.h"

namespace wm::test {

constexpr Vec3 kBoxCenter{10, 0, 0};
constexpr float kBoxHalf = 2.0f;
constexpr Vec3 kPenCenter{-40, 0, 0};

inline NavArenaGeometry TestArenaGeometry() {
    NavArenaGeometry g = NavArenaGeometry::Disc(150);
    g.obstacles.push_back(NavObstacle::Box({kBoxCenter.x, kBoxCenter.z}, {2 * kBoxHalf, 2 * kBoxHalf}, 3));
    // Pen: four walls 1 thick closing a 10 x 10 yard.
    const Vec2 c{kPenCenter.x, kPenCenter.z};
    g.obstacles.push_back(NavObstacle::Box(c + Vec2{0, 5.5f}, {12, 1}, 3));
    g.obstacles.push_back(NavObstacle::Box(c + Vec2{0, -5.5f}, {12, 1}, 3));
    g.obstacles.push_back(NavObstacle::Box(c + Vec2{5.5f, 0}, {1, 12}, 3));
    g.obstacles.push_back(NavObstacle::Box(c + Vec2{-5.5f, 0}, {1, 12}, 3));
    return g;
}

inline bool InsideBox(Vec3 p, float margin = 0) {
    return std::fabs(p.x - kBoxCenter.x) < kBoxHalf + margin && std::fabs(p.z - kBoxCenter.z) < kBoxHalf + margin;
}

}  // namespace wm::test

#pragma once
// What an arena's navigation surface is baked from: a flat ground at y = 0 (a disc or an
// outline on the x-z plane) with solid obstacles standing on it. Footprints are given on
// the x-z plane: a Vec2 here is (x, z).

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

struct NavObstacle {
    enum class Shape { Box, Cylinder };

    Shape shape = Shape::Box;
    Vec2 center;          // (x, z) of the footprint's centre
    Vec2 halfSize{1, 1};  // box: half width along its own x and z
    float yaw = 0;        // box: degrees, positive turns +z toward +x
    float radius = 1;     // cylinder
    float height = 2;     // from the ground up

    static NavObstacle Box(Vec2 center, Vec2 size, float height, float yawDegrees = 0);
    static NavObstacle Cylinder(Vec2 center, float radius, float height);
};

struct NavArenaGeometry {
    // Ground outline in order (either winding); when empty the ground is a disc.
    std::vector<Vec2> outline;
    Vec2 discCenter;
    float discRadius = 75;
    int discSegments = 64;
    std::vector<NavObstacle> obstacles;

    static NavArenaGeometry Disc(float radius, Vec2 center = {});
    static NavArenaGeometry Polygon(std::vector<Vec2> outline);
};

// Agent size the surface is cut for, and the voxel grid of the bake.
struct NavBakeSettings {
    float agentRadius = 0.6f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
};

// A triangle soup ready for the voxeliser; `walkable[i]` tells whether triangle i is ground.
struct NavTriangles {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;     // three per triangle
    std::vector<unsigned char> walkable;
    // Obstacle outlines on (x, z) with their heights: the bake cuts these out whole.
    std::vector<std::vector<Vec2>> footprints;
    std::vector<float> footprintHeights;
};

// Builds the ground and obstacle triangles. A bad ground fails (false, `error` names the field);
// a bad obstacle is skipped with a warning naming its index and field.
bool BuildNavTriangles(const NavArenaGeometry& geometry, NavTriangles& out, std::string& error);

}  // namespace wm

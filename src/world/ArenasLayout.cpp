/*
 * Reads an arena's layout from its scene data and checks it before anything is built from it.
 * FromData settles the radii first, because the obstacle and point checks measure against them.
 * Bad input does not stop the load: a faulty obstacle or point is dropped with a warning that
 * names its place in the data, and the rest is kept. When the whole section is absent, the default
 * layout is returned under the requested name.
 */
#include "world/ArenasLayout.h"

#include <cmath>

#include "core/SceneData.h"
#include "platform/engine/Log.h"

namespace wm {

namespace {

bool ReadPoint(const nlohmann::json& v, Vec2& out) {
    // out is written only after both numbers pass, so a rejected value leaves it untouched.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool ReadKind(const nlohmann::json& v, ArenaObstacleKind& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    // The match is exact and case-sensitive; a new kind needs a branch here and its name in the
    // warning text of ReadObstacle.
    if (s == "wreck") out = ArenaObstacleKind::Wreck;
    else if (s == "barrier") out = ArenaObstacleKind::Barrier;
    else if (s == "building") out = ArenaObstacleKind::Building;
    else if (s == "crate") out = ArenaObstacleKind::Crate;
    else if (s == "pillar") out = ArenaObstacleKind::Pillar;
    else return false;
    return true;
}

// One obstacle entry, or false after a warning naming the field at fault.
bool ReadObstacle(const SceneData& data, const nlohmann::json& v, const std::string& where, ArenaObstacle& o) {
    if (!v.is_object()) {
        data.Warn(where, "must be an object; skipped");
        return false;
    }
    // Null means the key is absent. For the optional fields that keeps the default in o, whereas a
    // key that is present but malformed rejects the obstacle.
    auto field = [&](const char* key) -> const nlohmann::json* {
        auto it = v.find(key);
        return it == v.end() ? nullptr : &*it;
    };
    const nlohmann::json* kind = field("kind");
    // On failure o may already be partly filled, so the caller has to discard it.
    if (!kind || !ReadKind(*kind, o.kind)) {
        data.Warn(where + ".kind", "must be one of wreck, barrier, building, crate, pillar; skipped");
        return false;
    }
    const nlohmann::json* pos = field("pos");
    if (!pos || !ReadPoint(*pos, o.pos)) {
        data.Warn(where + ".pos", "must be [x, z]; skipped");
        return false;
    }
    if (const nlohmann::json* size = field("size")) {
        Vec3 s = o.size;
        // z is held to be positive only when three numbers were given. s starts as a copy of the
        // default size, and o.size changes only after the checks pass.
        if (!SceneData::ReadVector(*size, s) || s.x <= 0 || s.y <= 0 || (s.z <= 0 && size->size() == 3)) {
            data.Warn(where + ".size", "must be positive numbers; skipped");
            return false;
        }
        o.size = s;
    }
    if (const nlohmann::json* yaw = field("yaw")) {
        if (!yaw->is_number()) {
            data.Warn(where + ".yaw", "must be a number; skipped");
            return false;
        }
        o.yaw = yaw->get<float>();
    }
    // A missing color passes this test, since the read is tried only when the key exists.
    if (const nlohmann::json* color = field("color"); color && !SceneData::ReadColor(*color, o.color)) {
        data.Warn(where + ".color", "must be [r, g, b] numbers 0..1; skipped");
        return false;
    }
    if (const nlohmann::json* variant = field("variant")) {
        if (!variant->is_number_integer()) {
            data.Warn(where + ".variant", "must be an integer; skipped");
            return false;
        }
        o.variant = variant->get<int>();
    }
    return true;
}

void ReadPoints(const SceneData& data, const char* key, float limit, std::vector<Vec2>& out) {
    const nlohmann::json* list = data.Raw("Arena", key);
    if (!list) return;
    if (!list->is_array()) {
        data.Warn(std::string("Arena.") + key, "must be an array of [x, z]; ignored");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = std::string("Arena.") + key + "[" + std::to_string(i) + "]";
        Vec2 p;
        if (!ReadPoint((*list)[i], p)) {
            data.Warn(where, "must be [x, z]; skipped");
            continue;
        }
        // The distance is taken from the arena's centre, and a point exactly at the limit is
        // accepted.
        if (p.Length() > limit) {
            data.Warn(where, "lies off the ground; skipped");
            continue;
        }
        out.push_back(p);
    }
}

}  // namespace

// The farthest the shape extends from its own centre at any yaw. For boxes that is half the
// diagonal of the footprint: a size of 6 by 8 gives 5. A pillar's size.x is already its radius.
float ArenaObstacle::ReachRadius() const {
    if (kind == ArenaObstacleKind::Pillar) return size.x;
    return 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
}

ArenaLayout ArenaLayout::Load(const std::string& name) { return FromData(name, SceneData::Get("Arena_" + name)); }

ArenaLayout ArenaLayout::FromData(const std::string& name, const SceneData& data) {
    ArenaLayout layout;
    layout.name = name;
    // The defaults returned here contain whatever the ArenaLayout members start with, so callers
    // get a usable layout and no error value.
    if (!data.Loaded() || !data.Section("Arena")) {
        Log::Warning("Arena " + name + ": no layout in " + data.FileName() + "; an open arena is used");
        return layout;
    }
    layout.groundRadius = data.Float("Arena", "groundRadius", layout.groundRadius);
    if (layout.groundRadius < kMinGroundRadius) {
        // The text spells out 75, so it has to change together with kMinGroundRadius.
        data.Warn("Arena.groundRadius", "below the minimum of 75; 75 used");
        layout.groundRadius = kMinGroundRadius;
    }
    // A negative radius becomes 0. Even then an obstacle covering the centre is refused: at (0, 0)
    // with a reach of 5, its near edge counts as -5.
    layout.openRadius = std::max(0.0f, data.Float("Arena", "openRadius", layout.openRadius));
    layout.tileA = data.ColorValue("Arena", "tileA", layout.tileA);
    layout.tileB = data.ColorValue("Arena", "tileB", layout.tileB);
    layout.rim = data.ColorValue("Arena", "rim", layout.rim);
    layout.wallColor = data.ColorValue("Arena", "wallColor", layout.wallColor);

    if (const nlohmann::json* list = data.Raw("Arena", "obstacles")) {
        if (!list->is_array()) data.Warn("Arena.obstacles", "must be an array; ignored");
        // The array test is repeated in the condition because a JSON object also has a size, and
        // would otherwise be walked by index.
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const std::string where = "Arena.obstacles[" + std::to_string(i) + "]";
            ArenaObstacle o;
            if (!ReadObstacle(data, (*list)[i], where, o)) continue;
            const float centre = o.pos.Length();
            // Tests the edge nearest the centre. At distance 20 with a reach of 5 that edge is at
            // 15, which passes an openRadius of 15 but not one of 16.
            if (centre - o.ReachRadius() < layout.openRadius) {
                data.Warn(where + ".pos", "reaches into the open centre; skipped");
                continue;
            }
            // Tests the far edge, keeping a margin of 1. With a ground radius of 75 the limit is
            // 74, so a reach of 5 fits at distance 69 but not at 70.
            if (centre + o.ReachRadius() > layout.groundRadius - 1) {
                data.Warn(where + ".pos", "reaches past the ground's edge; skipped");
                continue;
            }
            layout.obstacles.push_back(o);
        }
    }
    // Points use the same margin of 1 but are not tested against openRadius or the obstacles, so
    // they may lie in the open centre.
    ReadPoints(data, "spawnPoints", layout.groundRadius - 1, layout.spawnPoints);
    ReadPoints(data, "itemPoints", layout.groundRadius - 1, layout.itemPoints);
    return layout;
}

}  // namespace wm

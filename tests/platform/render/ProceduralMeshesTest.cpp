#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/ProceduralMeshes.h"

namespace wm {
namespace {

struct Bounds {
    Vec3 min{1e9f, 1e9f, 1e9f};
    Vec3 max{-1e9f, -1e9f, -1e9f};
    Vec3 Centre() const { return (min + max) * 0.5f; }
};

Bounds BoundsOf(const MeshData& d) {
    Bounds b;
    for (const Vertex& v : d.vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
    }
    return b;
}

enum class Rest { OnGround, Centred, GroundTop };

struct ModelCase {
    std::string name;
    std::function<MeshData()> build;
    Rest rest;
};

std::vector<ModelCase> Models() {
    const Color grey{0.5f, 0.5f, 0.5f};
    return {
        {"ground", [] { return ProceduralMeshes::Ground(); }, Rest::GroundTop},
        {"crate", [=] { return ProceduralMeshes::Crate({1, 1, 2}, grey); }, Rest::OnGround},
        {"pillar", [=] { return ProceduralMeshes::Pillar(0.5f, 4, grey); }, Rest::OnGround},
        {"wreck 0", [=] { return ProceduralMeshes::Wreck(0, grey); }, Rest::OnGround},
        {"wreck 3", [=] { return ProceduralMeshes::Wreck(3, grey); }, Rest::OnGround},
        {"wreck -5", [=] { return ProceduralMeshes::Wreck(-5, grey); }, Rest::OnGround},
        {"barrier", [=] { return ProceduralMeshes::Barrier(3, grey); }, Rest::OnGround},
        {"building", [=] { return ProceduralMeshes::Building({8, 12, 6}, 4, grey, Color(0.2f, 0.3f, 0.4f)); },
         Rest::OnGround},
        {"car body", [] { return ProceduralMeshes::CarBody(); }, Rest::OnGround},
        {"walker", [] { return ProceduralMeshes::Zombie(ZombieLook::Of(ZombieKind::Walker)); }, Rest::OnGround},
        {"runner", [] { return ProceduralMeshes::Zombie(ZombieLook::Of(ZombieKind::Runner)); }, Rest::OnGround},
        {"brute", [] { return ProceduralMeshes::Zombie(ZombieLook::Of(ZombieKind::Brute)); }, Rest::OnGround},
        {"boss", [] { return ProceduralMeshes::Zombie(ZombieLook::Of(ZombieKind::Boss, 7)); }, Rest::OnGround},
        {"item box", [=] { return ProceduralMeshes::ItemBox(1, grey, Color::Red()); }, Rest::OnGround},
        {"bullet", [=] { return ProceduralMeshes::Bullet(0.2f, grey); }, Rest::Centred},
        {"capsule", [=] { return ProceduralMeshes::BulletCapsule(0.1f, 0.6f, grey); }, Rest::Centred},
        {"coin", [=] { return ProceduralMeshes::Coin(0.4f, grey); }, Rest::Centred},
        {"gem", [=] { return ProceduralMeshes::Gem(0.6f, grey); }, Rest::Centred},
    };
}

TEST(ProceduralMeshes, EveryModelIsWellFormedAndRestsWhereItShould) {
    for (const ModelCase& m : Models()) {
        SCOPED_TRACE(m.name);
        const MeshData d = m.build();
        ASSERT_FALSE(d.Empty());
        ASSERT_TRUE(d.IsValid());
        // Vertex normals agree with the winding of their triangles, so lighting and
        // back-face culling both see the outside.
        for (size_t i = 0; i < d.indices.size(); i += 3) {
            const Vertex& a = d.vertices[d.indices[i]];
            const Vertex& b = d.vertices[d.indices[i + 1]];
            const Vertex& c = d.vertices[d.indices[i + 2]];
            const Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
            if (face.Length() < 1e-9f) continue;  // sphere poles
            for (const Vertex* v : {&a, &b, &c}) {
                ASSERT_NEAR(v->normal.Length(), 1, 1e-3f) << "triangle " << i / 3;
                ASSERT_GT(Vec3::Dot(face.Normalized(), v->normal), 0.1f) << "triangle " << i / 3 << " is inside out";
            }
        }
        const Bounds b = BoundsOf(d);
        switch (m.rest) {
            case Rest::OnGround:
                EXPECT_NEAR(b.min.y, 0, 1e-3f);
                EXPECT_NEAR(b.Centre().x, 0, 0.15f);
                break;
            case Rest::Centred:
                EXPECT_NEAR(b.Centre().x, 0, 1e-3f);
                EXPECT_NEAR(b.Centre().y, 0, 1e-3f);
                EXPECT_NEAR(b.Centre().z, 0, 1e-3f);
                break;
            case Rest::GroundTop:
                EXPECT_NEAR(b.max.y, 0, 1e-4f);
                break;
        }
    }
}

TEST(ProceduralMeshes, GroundShowsAlternatingTilesOutToItsRadius) {
    GroundLook look;
    look.radius = 50;
    const MeshData d = ProceduralMeshes::Ground(look);
    const Bounds b = BoundsOf(d);
    EXPECT_NEAR(b.max.x, 50, 0.01f);
    EXPECT_NEAR(b.min.z, -50, 0.2f);
    EXPECT_NEAR(b.min.y, -look.skirtDepth, 1e-4f);
    // The walkable top is flat and faces up.
    std::set<std::tuple<int, int, int>> topColours;
    for (const Vertex& v : d.vertices) {
        if (v.normal.y < 0.99f) continue;
        EXPECT_NEAR(v.position.y, 0, 1e-5f);
        topColours.insert({int(v.color.r * 100), int(v.color.g * 100), int(v.color.b * 100)});
    }
    // Two tiles, each a touch darker on alternate bands, the centre spot and the rim stripes.
    EXPECT_GE(topColours.size(), 5u);
}

TEST(ProceduralMeshes, TurretSitsOnTheRoofAndPointsForward) {
    CarLook look;
    const Bounds body = BoundsOf(ProceduralMeshes::CarBody(look));
    const Bounds turret = BoundsOf(ProceduralMeshes::CarTurret(look));
    EXPECT_GT(body.max.z - body.min.z, body.max.x - body.min.x) << "cars are longer than wide, nose along +z";
    EXPECT_NEAR(body.max.z - body.min.z, look.length, 0.4f);
    // The turret pivot is the top of the body, and the turret stands on its pivot.
    EXPECT_NEAR(ProceduralMeshes::TurretMount(look).y, body.max.y, 1e-3f);
    EXPECT_NEAR(turret.min.y, 0, 1e-3f);
    EXPECT_GT(turret.max.z, 1.5f);
    EXPECT_GT(turret.max.z, -turret.min.z * 2) << "the barrels point forward";
}

TEST(ProceduralMeshes, ZombieKindsDifferInSizeAndColourVariantsWrap) {
    float lastHeight = 0;
    for (const ZombieKind kind : {ZombieKind::Runner, ZombieKind::Walker, ZombieKind::Brute, ZombieKind::Boss}) {
        const ZombieLook look = ZombieLook::Of(kind);
        const Bounds b = BoundsOf(ProceduralMeshes::Zombie(look));
        const float height = b.max.y - b.min.y;
        EXPECT_GT(height, lastHeight);
        EXPECT_GT(height, look.height * 0.9f);
        EXPECT_LT(height, look.height * 1.05f);
        lastHeight = height;
    }
    EXPECT_FALSE(ZombieLook::Of(ZombieKind::Walker, 0).shirt == ZombieLook::Of(ZombieKind::Walker, 1).shirt);
    EXPECT_TRUE(ZombieLook::Of(ZombieKind::Walker, -1).shirt == ZombieLook::Of(ZombieKind::Walker, 59).shirt);
    // Bulk widens the body, not the height.
    const Bounds thin = BoundsOf(ProceduralMeshes::Zombie(ZombieLook{}));
    ZombieLook wide;
    wide.bulk = 2;
    const Bounds fat = BoundsOf(ProceduralMeshes::Zombie(wide));
    EXPECT_GT(fat.max.x - fat.min.x, (thin.max.x - thin.min.x) * 1.4f);
    EXPECT_NEAR(fat.max.y, thin.max.y, 1e-3f);
}

}  // namespace
}  // namespace wm

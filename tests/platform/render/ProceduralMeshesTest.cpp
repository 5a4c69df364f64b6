/*
 * Builds the generated models and checks their geometry. One table-driven test passes each model
 * to the shared well-formedness check together with where it should rest, and a second test looks
 * at the ground's extent and tile colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/ProceduralMeshes.h"
#include "support/MeshChecks.h"

namespace wm {
namespace {

using test::Bounds;
using test::BoundsOf;
using test::ExpectWellFormed;
using test::Rest;

struct ModelCase {
    std::string name;
    // Deferred, so that each mesh is built inside the loop, under the trace that names it.
    std::function<MeshData()> build;
    Rest rest;
};

std::vector<ModelCase> Models() {
    // The lambdas capture this by value because they run after Models has returned.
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
    };
}

TEST(ProceduralMeshes, EveryModelIsWellFormedAndRestsWhereItShould) {
    for (const ModelCase& m : Models()) {
        SCOPED_TRACE(m.name);
        ExpectWellFormed(m.build(), m.rest);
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
        // Faces that do not point almost straight up, such as the skirt's sides, are left out of
        // both the flatness check and the colour count.
        if (v.normal.y < 0.99f) continue;
        EXPECT_NEAR(v.position.y, 0, 1e-5f);
        // Colours are compared in whole hundredths, so tiny float differences do not count as new
        // colours; 0.501 and 0.504 both become 50.
        topColours.insert({int(v.color.r * 100), int(v.color.g * 100), int(v.color.b * 100)});
    }
    // Two tiles, each a touch darker on alternate bands, the centre spot and the rim stripes.
    EXPECT_GE(topColours.size(), 5u);
}

}  // namespace
}  // namespace wm

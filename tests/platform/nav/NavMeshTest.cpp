/*
 * Bakes surfaces from arena geometry and questions them directly, with no agents and no engine
 * running. The NavMeshTest cases share one arena, baked once for the suite and read through a
 * const reference, and cover nearest points and paths. The NavMeshBake cases bake arenas of their
 * own to check what is cut out of the ground, what is refused, and that a kept bake is not handed
 * out for changed input. Kept bakes outlast a single case, so cases that depend on them call
 * ForgetBakes first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestArena.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"

namespace wm {
namespace {

using test::InsideBox;
using test::kBoxCenter;
using test::kBoxHalf;

class NavMeshTest : public ::testing::Test {
protected:
    // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes after
    // the last case.
    static void SetUpTestSuite() { s_mesh = NavMesh::Bake(test::TestArenaGeometry()).release(); }
    static void TearDownTestSuite() {
        delete s_mesh;
        s_mesh = nullptr;
    }
    static const NavMesh& Mesh() { return *s_mesh; }
    static NavMesh* s_mesh;
};
NavMesh* NavMeshTest::s_mesh = nullptr;

TEST_F(NavMeshTest, BakesTheDiscIntoPolygons) {
    ASSERT_NE(s_mesh, nullptr);
    EXPECT_GT(Mesh().Stats().polygons, 0);
    Vec3 out;
    ASSERT_TRUE(Mesh().SamplePosition({0, 0, 0}, 1, &out));
    EXPECT_NEAR(out.y, 0, 0.05f) << "the surface sits on the ground";
}

TEST_F(NavMeshTest, NearestPointOfAPointInsideTheBoxLiesOutsideIt) {
    const NavBakeSettings& s = Mesh().Settings();
    struct Case { Vec3 p; };
    for (const Case c : {Case{{10, 0, 0}}, Case{{11.5f, 0, 0.5f}}, Case{{8.6f, 1, -1.4f}}}) {
        Vec3 out;
        ASSERT_TRUE(Mesh().SamplePosition(c.p, 5, &out)) << c.p.x << "," << c.p.z;
        // Being out of the box is not enough: the surface has to end nearly an agent's radius
        // before its sides. The factor 0.9 allows a tenth of the radius for the rounding of the
        // bake.
        EXPECT_FALSE(InsideBox(out, s.agentRadius * 0.9f)) << out.x << "," << out.z;
        EXPECT_LE(Vec3::Distance(out, c.p), 5.0f);
    }
}

TEST_F(NavMeshTest, SampleFailsBeyondTheDistanceAndLeavesTheResultAlone) {
    const Vec3 far{400, 0, 0};
    // Recognisable values, so that a failed query that still wrote its result would show.
    Vec3 out{1, 2, 3};
    EXPECT_FALSE(Mesh().SamplePosition(far, 5, &out));
    EXPECT_EQ(out, (Vec3{1, 2, 3}));
    EXPECT_FALSE(Mesh().SamplePosition({0, 0, 0}, 5, &out, 0)) << "no area asked for";
    EXPECT_EQ(out, (Vec3{1, 2, 3}));
    // Just off the rim: inside a sphere of 10, not of 1.
    EXPECT_FALSE(Mesh().SamplePosition({155, 0, 0}, 1, &out));
    EXPECT_TRUE(Mesh().SamplePosition({155, 0, 0}, 10, &out));
    EXPECT_LT(out.x, 150.0f);
    // High above the ground: the distance is measured in 3D.
    EXPECT_FALSE(Mesh().SamplePosition({0, 8, 0}, 5, &out));
    // The ground lies at y 0, so the nearest point is 8 away: too far for 5, within reach of 9.
    EXPECT_TRUE(Mesh().SamplePosition({0, 8, 0}, 9, &out));
}

TEST_F(NavMeshTest, SampleRefusesNonsenseInput) {
    Vec3 out;
    EXPECT_FALSE(Mesh().SamplePosition({0, 0, 0}, 0, &out));
    EXPECT_FALSE(Mesh().SamplePosition({0, 0, 0}, -1, &out));
    EXPECT_FALSE(Mesh().SamplePosition({NAN, 0, 0}, 5, &out));
    // NaN needs a case of its own because every ordered comparison with it is false, so a plain
    // test for zero or less would let it pass. Infinity, below, is valid and means no limit.
    EXPECT_FALSE(Mesh().SamplePosition({0, 0, 0}, NAN, &out));
    EXPECT_TRUE(Mesh().SamplePosition({0, 0, 0}, INFINITY, &out));
}

TEST_F(NavMeshTest, PathAroundTheBoxIsCompleteAndBendsPastIt) {
    NavPath path;
    ASSERT_TRUE(Mesh().CalculatePath({0, 0, 0}, {20, 0, 0}, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Complete);
    ASSERT_GE(path.Corners().size(), 3u) << "a straight line would cross the box";
    EXPECT_NEAR(path.Corners().front().x, 0, 0.01f);
    EXPECT_NEAR(path.Corners().back().x, 20, 0.01f);
    EXPECT_GT(path.Length(), 20.0f);
    // The straight line is 20 long; the upper bound catches a path that goes round the box in a
    // needlessly wide bend.
    EXPECT_LT(path.Length(), 24.0f);
    for (size_t i = 1; i < path.Corners().size(); ++i) {
        // A leg can have both corners outside the box and still cross it, so its middle is tested.
        const Vec3 mid = (path.Corners()[i - 1] + path.Corners()[i]) * 0.5f;
        EXPECT_FALSE(InsideBox(mid)) << "leg " << i << " cuts through the box";
    }
}

TEST_F(NavMeshTest, PathIntoTheClosedPenIsPartialAndStopsOutsideIt) {
    NavPath path;
    ASSERT_TRUE(Mesh().CalculatePath({0, 0, 0}, test::kPenCenter, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Partial);
    const Vec3 end = path.Corners().back();
    // The pen is square, so the larger of the two axis distances tells inside from outside. Even a
    // corner of the 6-unit square is only about 8.5 from the centre, which the bound of 9 below
    // still admits.
    EXPECT_GT(std::max(std::fabs(end.x - test::kPenCenter.x), std::fabs(end.z - test::kPenCenter.z)), 6.0f)
        << "ends at the pen's outside";
    EXPECT_LT(Vec3::Distance(end, test::kPenCenter), 9.0f) << "as close as it gets";
}

TEST_F(NavMeshTest, PlansInARowEachEndAtTheirOwnTarget) {
    // A horde re-plans to one target, then the target moves (or is off the surface, or is
    // in the pen): every plan must be what a surface that saw no earlier plan gives.
    struct Plan {
        Vec3 from, to;
        NavPathStatus status;
    };
    // The order matters: three plans to one target, a target moved by half a unit, one off the
    // surface, one in the pen, then the second plan again. Anything remembered wrongly from one
    // row would show in a later one.
    const Plan plans[] = {
        {{0, 0, 0}, {20, 0, 0}, NavPathStatus::Complete},
        {{0, 0, 8}, {20, 0, 0}, NavPathStatus::Complete},
        {{30, 0, -5}, {20, 0, 0}, NavPathStatus::Complete},
        {{0, 0, 0}, {20, 0, 0.5f}, NavPathStatus::Complete},
        {{0, 0, 0}, {500, 0, 500}, NavPathStatus::Invalid},
        {{0, 0, 0}, test::kPenCenter, NavPathStatus::Partial},
        {{0, 0, 8}, {20, 0, 0}, NavPathStatus::Complete},
    };
    for (const Plan& plan : plans) {
        SCOPED_TRACE(testing::Message() << "to " << plan.to.x << ", " << plan.to.z);
        NavPath path;
        // The return value is left unused because the status compared below tells more.
        Mesh().CalculatePath(plan.from, plan.to, path);
        // Made anew for each row, so this surface has seen no earlier plan, while the shared one
        // has seen all the rows before.
        const auto other = NavMesh::Bake(test::TestArenaGeometry());
        NavPath alone;
        other->CalculatePath(plan.from, plan.to, alone);
        EXPECT_EQ(path.Status(), plan.status);
        EXPECT_EQ(path.Status(), alone.Status());
        EXPECT_EQ(path.Corners(), alone.Corners());
    }
}

TEST_F(NavMeshTest, EndKnownBeforeTheCornersIsTheLastCornerBitForBit) {
    // Ends in the open, against the box (off the surface, put on its edge), at the box's
    // corners, on the start itself, a hair from it, and into the pen (partial).
    const float b = kBoxHalf + 0.3f;
    const Vec3 ends[] = {
        {20, 0, 0},
        {40, 0, 30},
        {kBoxCenter.x - kBoxHalf, 0, 0},
        {kBoxCenter.x, 0, kBoxHalf + 0.1f},
        {kBoxCenter.x + b, 0, kBoxCenter.z + b},
        {kBoxCenter.x - b, 0, kBoxCenter.z - b},
        {0, 0, 0},
        {1e-5f, 0, 0},
        {-30, 0, 0.25f},
        test::kPenCenter,
    };
    // The first two starts are also among the ends, so the pairs include paths of no length.
    const Vec3 starts[] = {{0, 0, 0}, {20, 0, 0}, {10, 0, -8}, {14, 0, 3}};
    for (const Vec3 from : starts) {
        for (const Vec3 to : ends) {
            SCOPED_TRACE(testing::Message() << "from " << from.x << ", " << from.z << " to " << to.x << ", " << to.z);
            NavPath path;
            ASSERT_TRUE(Mesh().CalculatePath(from, to, path));
            // The end is read before Corners() is called for the first time; the other way round,
            // the case would not show that it is known beforehand.
            const Vec3 end = path.End();
            ASSERT_FALSE(path.Corners().empty());
            const Vec3 last = path.Corners().back();
            // Compared exactly and by component: a tolerance would hide an end that was worked out
            // in a slightly different way.
            EXPECT_EQ(end.x, last.x);
            EXPECT_EQ(end.y, last.y);
            EXPECT_EQ(end.z, last.z);
        }
    }
}

TEST(NavMeshPath, APathOutlivingItsSurfaceKeepsItsEnd) {
    NavPath path;
    Vec3 end;
    {
        const auto mesh = NavMesh::Bake(test::TestArenaGeometry());
        ASSERT_TRUE(mesh->CalculatePath({0, 0, 0}, {20, 0, 0}, path));
        end = path.End();
    }
    // The corners are first asked for after the mesh is gone. Of a route that bent round the box
    // only its end is left, as a single corner with length 0, so code that needs the corners has
    // to read them while the surface lives.
    ASSERT_EQ(path.Corners().size(), 1u);
    EXPECT_EQ(path.Corners().back(), end);
    EXPECT_EQ(path.Length(), 0.0f);
}

TEST_F(NavMeshTest, PathWithAnEndOffTheSurfaceIsInvalid) {
    NavPath path;
    EXPECT_FALSE(Mesh().CalculatePath({500, 0, 500}, {0, 0, 0}, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
    EXPECT_TRUE(path.Corners().empty());
    EXPECT_EQ(path.Length(), 0.0f);
    // The same check for the other end: here the start is on the ground and the target is not.
    EXPECT_FALSE(Mesh().CalculatePath({0, 0, 0}, {0, 0, 500}, path));
    EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
}

TEST(NavMeshBake, RotatedBoxesCylindersAndPolygonsAreCutOut) {
    // The fourth point, {0, 20}, dents the upper edge inwards, so the outline is not convex: at x
    // 0 the ground ends at z 20, although the outer corners reach 80.
    NavArenaGeometry g = NavArenaGeometry::Polygon({{-80, -80}, {80, -80}, {80, 80}, {0, 20}, {-80, 80}});
    g.obstacles.push_back(NavObstacle::Box({0, -40}, {20, 2}, 3, 45));
    g.obstacles.push_back(NavObstacle::Cylinder({40, 0}, 3, 2));
    const auto mesh = NavMesh::Bake(g);
    ASSERT_NE(mesh, nullptr);
    Vec3 out;
    // 5 units out from the rotated box's centre: along its long axis (its own x, turned the
    // way the scene turns objects) it is solid, across it open.
    const Quat yaw = Quat::Euler(0, 45, 0);
    const Vec3 centre{0, 0, -40};
    // Turning the box by -45 instead of 45 degrees would lay it at right angles to this, and both
    // this check and the next would fail.
    EXPECT_FALSE(mesh->SamplePosition(centre + yaw * Vec3::Right() * 5, 0.5f, &out));
    EXPECT_TRUE(mesh->SamplePosition(centre + yaw * Vec3::Forward() * 5, 0.5f, &out)) << "across the long axis";
    // The cylinder's radius is 3, so from its centre no ground lies within 2.5.
    EXPECT_FALSE(mesh->SamplePosition({40, 0, 0}, 2.5f, &out));
    EXPECT_TRUE(mesh->SamplePosition({40, 0, 5}, 1, &out));
    // The notch of the outline is not ground.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 60}, 5, &out));
    // At x -60 the slanting edge runs at z 65, so this point is still on the ground, 4 units
    // inside the edge.
    EXPECT_TRUE(mesh->SamplePosition({-60, 0, 60}, 1, &out));
}

// What a surface answers, to tell two bakes apart: its size and a long path across tiles.
struct Answers {
    int polygons = 0;
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;
    bool operator==(const Answers&) const = default;
};

// Small enough to bake often, large enough for several tiles.
NavArenaGeometry SmallArena() {
    NavArenaGeometry g = NavArenaGeometry::Disc(50);
    g.obstacles.push_back(NavObstacle::Box({0, 0}, {6, 6}, 3));
    g.obstacles.push_back(NavObstacle::Cylinder({-20, 4}, 2, 2));
    return g;
}

// Across both obstacles' rows, from one side of the disc to the other.
constexpr Vec3 kFrom{-45, 0, 2};
// The line from kFrom passes x -20 at z 2 - 3 * 25/90 = 1.17, less than a unit from the cylinder's
// side at z 2, and then meets the box at the origin, so small changes to either can show in the
// corners.
constexpr Vec3 kTo{45, 0, -1};

// The corners are read and copied while the mesh lives, so the answers can still be compared after
// it is destroyed.
Answers Ask(const NavMesh& mesh, Vec3 from = kFrom, Vec3 to = kTo) {
    NavPath path;
    mesh.CalculatePath(from, to, path);
    return {mesh.Stats().polygons, path.Status(), path.Corners()};
}

TEST(NavMeshBake, ASecondBakeOfTheSameArenaAnswersAsAFreshOne) {
    // Without this the first bake could be served from one kept by an earlier case, and there
    // would be no fresh answer to compare with.
    NavMesh::ForgetBakes();
    const NavArenaGeometry g = SmallArena();
    // The path crosses several tiles, which only join up when their links are made anew
    // for each mesh.
    auto first = NavMesh::Bake(g);
    ASSERT_NE(first, nullptr);
    const Answers fresh = Ask(*first);
    ASSERT_EQ(fresh.status, NavPathStatus::Complete);
    auto second = NavMesh::Bake(g);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Id(), first->Id()) << "each bake is its own surface";
    first.reset();  // the second must not share anything with the first
    EXPECT_EQ(Ask(*second), fresh);
    auto third = NavMesh::Bake(g);
    EXPECT_EQ(Ask(*third), fresh) << "loaded again after a load";
}

TEST(NavMeshBake, AnyChangeOfGeometryOrSettingsBakesAnew) {
    // Each change alters what the surface answers, so that a kept bake handed out for the
    // changed input shows.
    struct Case {
        const char* name;
        void (*change)(NavArenaGeometry&, NavBakeSettings&);
    };
    // Each row changes one thing in an arena that is otherwise the same. The smaller disc of 47
    // still holds kFrom, which lies about 45 from the centre, so a path can still be asked for.
    const Case cases[] = {
        {"obstacle moved", [](NavArenaGeometry& g, NavBakeSettings&) { g.obstacles[0].center.y += 2; }},
        {"obstacle turned", [](NavArenaGeometry& g, NavBakeSettings&) { g.obstacles[0].yaw = 30; }},
        {"obstacle dropped", [](NavArenaGeometry& g, NavBakeSettings&) { g.obstacles.pop_back(); }},
        {"obstacle added", [](NavArenaGeometry& g, NavBakeSettings&) {
             g.obstacles.push_back(NavObstacle::Cylinder({25, 0}, 3, 2));
         }},
        {"ground smaller", [](NavArenaGeometry& g, NavBakeSettings&) { g.discRadius = 47; }},
        {"ground outline", [](NavArenaGeometry& g, NavBakeSettings&) {
             g.outline = {{-48, -48}, {48, -48}, {48, 48}, {-48, 48}};
         }},
        {"agent radius", [](NavArenaGeometry&, NavBakeSettings& s) { s.agentRadius = 1.5f; }},
        {"cell size", [](NavArenaGeometry&, NavBakeSettings& s) { s.cellSize = 0.5f; }},
    };
    NavMesh::ForgetBakes();
    const auto original = NavMesh::Bake(SmallArena());
    ASSERT_NE(original, nullptr);
    const Answers before = Ask(*original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavArenaGeometry g = SmallArena();
        NavBakeSettings s;
        ASSERT_NE(NavMesh::Bake(g, s), nullptr);  // the unchanged arena is kept
        c.change(g, s);
        // The unchanged arena is kept at this point. If the lookup missed the changed field, say
        // cellSize, this call would return that bake, and its answers would match `before` instead
        // of those of the fresh bake below.
        const auto changed = NavMesh::Bake(g, s);
        ASSERT_NE(changed, nullptr);
        // Drops the changed bake too, so the next call has to work from the geometry itself and
        // gives a result to compare with.
        NavMesh::ForgetBakes();
        const auto fresh = NavMesh::Bake(g, s);
        ASSERT_NE(fresh, nullptr);
        const Answers after = Ask(*fresh);
        // Guards the case itself: if the change did not alter the answers, a wrongly reused bake
        // could not be told from a right one.
        ASSERT_NE(after, before) << "the case changes nothing that shows";
        EXPECT_EQ(Ask(*changed), after);
    }
}

TEST(NavMeshBake, BadInputIsRefusedWithTheFieldNamed) {
    Log::SetMuted(true);
    struct Case {
        const char* name;
        NavArenaGeometry geometry;
        NavBakeSettings settings;
        const char* field;
    };
    NavBakeSettings tinyCells;
    // On a disc 300 units wide, cells of 0.05 make 6000 to a side, or 36 million in all.
    tinyCells.cellSize = 0.05f;
    NavBakeSettings badRadius;
    badRadius.agentRadius = NAN;
    // In the crossed outline the edge from {0, 0} to {50, 50} meets the edge from {50, 0} to {0,
    // 50} at {25, 25}.
    const Case cases[] = {
        {"no radius", NavArenaGeometry::Disc(0), {}, "discRadius"},
        {"two points", NavArenaGeometry::Polygon({{0, 0}, {1, 1}}), {}, "outline"},
        {"crossed", NavArenaGeometry::Polygon({{0, 0}, {50, 50}, {50, 0}, {0, 50}}), {}, "outline"},
        {"grid too big", NavArenaGeometry::Disc(150), tinyCells, "cellSize"},
        {"nan radius", NavArenaGeometry::Disc(75), badRadius, "agentRadius"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that a message from an earlier row cannot satisfy a later
        // one.
        LogCapture log;
        std::string error;
        EXPECT_EQ(NavMesh::Bake(c.geometry, c.settings, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << c.name;
    }
    // The loop holds no ASSERT, so a failing row still gets here and the log does not stay muted
    // for later tests.
    Log::SetMuted(false);
}

TEST(NavMeshBake, ABadObstacleIsSkippedWithAWarning) {
    Log::SetMuted(true);
    LogCapture log;
    NavArenaGeometry g = NavArenaGeometry::Disc(75);
    // The negative height makes this box invalid; the warning has to name it by its index, 0.
    g.obstacles.push_back(NavObstacle::Box({0, 0}, {4, 4}, -1));
    g.obstacles.push_back(NavObstacle::Cylinder({20, 0}, 2, 3));
    const auto mesh = NavMesh::Bake(g);
    // Unmuted before the ASSERT below, which would leave the case early on failure.
    Log::SetMuted(false);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "obstacle 0"));
    Vec3 out;
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, 0.5f, &out)) << "the skipped box cuts nothing";
    EXPECT_FALSE(mesh->SamplePosition({20, 0, 0}, 1.5f, &out)) << "the good cylinder still does";
}

}  // namespace
}  // namespace wm

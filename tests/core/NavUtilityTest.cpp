/*
 * Checks the drawing of random points on a baked navigation mesh. The fixture installs an arena in
 * the shared Navigation and seeds the shared random generator before each test, and Draw collects
 * the points that were found. The tests then look at where points fall, whether a seed repeats
 * them, and what a failed draw leaves behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/NavUtility.h"
#include "platform/engine/Random.h"
#include "platform/nav/Navigation.h"

namespace wm {
namespace {

// An arena of radius 75 with a 10 x 10 block at (30, 0, 0).
class NavUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavArenaGeometry g = NavArenaGeometry::Disc(75);
        g.obstacles.push_back(NavObstacle::Box({30, 0}, {10, 10}, 3));
        Navigation::Main().SetNavMesh(NavMesh::Bake(g));
        ASSERT_NE(Navigation::Main().Mesh(), nullptr);
        Random::Seed(7);
    }
    void TearDown() override { Navigation::Main().SetNavMesh(nullptr); }

    static std::vector<Vec3> Draw(int count, Vec3 center, float range) {
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i) {
            Vec3 p;
            // Failed draws are skipped, so the result can be shorter than count; a test that needs
            // them all checks the size.
            if (NavUtility::GetRandomNavigablePoint(center, range, p)) points.push_back(p);
        }
        return points;
    }
};

TEST_F(NavUtilityTest, PointsLieOnTheSurfaceAroundTheCentreAndSpreadOverIt) {
    const std::vector<Vec3> points = Draw(300, {}, 70);
    ASSERT_EQ(points.size(), 300u) << "the whole sphere of 70 reaches the ground of radius 75";
    int quadrant[4] = {};
    for (const Vec3 p : points) {
        Vec3 on;
        EXPECT_TRUE(Navigation::Main().SamplePosition(p, 0.05f, &on)) << p.x << "," << p.z;
        EXPECT_LE(std::hypot(p.x, p.z), 75.0f);
        // The block spans x from 25 to 35 and z from -5 to 5.
        EXPECT_FALSE(std::fabs(p.x - 30) < 5 && std::fabs(p.z) < 5) << "inside the block";
        // The sign of x adds 1 and that of z adds 2, giving an index from 0 to 3. An even spread
        // of 300 points puts about 75 in each quarter, so 40 leaves room for chance.
        ++quadrant[(p.x >= 0 ? 1 : 0) + (p.z >= 0 ? 2 : 0)];
    }
    for (const int n : quadrant) EXPECT_GT(n, 40);
}

TEST_F(NavUtilityTest, TheSameSeedGivesTheSamePoints) {
    Random::Seed(99);
    const std::vector<Vec3> first = Draw(20, {10, 0, -5}, 10);
    Random::Seed(99);
    EXPECT_EQ(Draw(20, {10, 0, -5}, 10), first);
}

TEST_F(NavUtilityTest, NoSurfaceNearbyFailsAndLeavesTheResultAlone) {
    struct Case {
        const char* name;
        Vec3 center;
        float range;
        int areaMask;
    };
    const Case cases[] = {
        {"far from the arena", {1000, 0, 0}, 10, kNavAllAreas},
        {"no range", {0, 0, 0}, 0, kNavAllAreas},
        {"range not a number", {0, 0, 0}, NAN, kNavAllAreas},
        {"no area asked for", {0, 0, 0}, 10, 0},
    };
    for (const Case& c : cases) {
        // Recognisable values show whether a failed call wrote to its output.
        Vec3 out{1, 2, 3};
        EXPECT_FALSE(NavUtility::GetRandomNavigablePoint(c.center, c.range, out, c.areaMask)) << c.name;
        EXPECT_EQ(out, (Vec3{1, 2, 3})) << c.name;
    }
    Navigation::Main().SetNavMesh(nullptr);
    Vec3 out{1, 2, 3};
    EXPECT_FALSE(NavUtility::GetRandomNavigablePoint({}, 70, out)) << "no arena loaded";
    EXPECT_EQ(out, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace wm

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SceneData.h"
#include "enemies/EnemyBodyLooks.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

TEST(EnemyBodyLooks, BadEntriesAreSkippedWithAWarningNamingThem) {
    const SceneData data = SceneData::FromText("Enemy.json", R"({"EnemyBodies": {"bodies": [
        {"name": "ZombieWalker", "attack": "melee"},
        {"attack": "ranged"},
        {"name": "Odd", "attack": "bite", "hitRadius": "big", "kind": "Ghost"}
    ]}})");
    LogCapture log;
    const auto looks = EnemyBodyLooks::Load(data);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].name, "Odd");
    EXPECT_EQ(looks[1].attack, EnemyAttackKind::Melee);
    EXPECT_FLOAT_EQ(looks[1].hitRadius, 0.6f);
    EXPECT_TRUE(log.Contains("Enemy.json"));
    EXPECT_TRUE(log.Contains("bodies[1]"));
    EXPECT_TRUE(log.Contains("bodies[2].attack"));
    EXPECT_TRUE(log.Contains("bodies[2].hitRadius"));
    // A look field left from before the models moved to the look files is named, not ignored.
    EXPECT_TRUE(log.Contains("bodies[2].kind"));
}

TEST(EnemyBodyLooks, WithoutTheFileEveryShippedBodyHasAValidMesh) {
    const auto looks = EnemyBodyLooks::Load(SceneData::FromText("Enemy.json", "{}"));
    ASSERT_EQ(looks.size(), EnemyBodyLooks::Defaults().size());
    for (const auto& look : looks) {
        const MeshData mesh = EnemyBodyLooks::Mesh(look);
        EXPECT_TRUE(mesh.IsValid() && !mesh.Empty()) << look.name;
        // The head marker and the health bar go at Height(): the figure must be that tall.
        float top = 0;
        for (const Vertex& v : mesh.vertices) top = std::max(top, v.position.y);
        EXPECT_GT(top, look.Height() * 0.9f) << look.name;
        EXPECT_LT(top, look.Height() * 1.1f) << look.name;
    }
}

}  // namespace
}  // namespace wm

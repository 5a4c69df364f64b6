#include <gtest/gtest.h>

#include "core/SceneData.h"
#include "enemies/EnemyBodyLooks.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

TEST(EnemyBodyLooks, BadEntriesAreSkippedWithAWarningNamingThem) {
    const SceneData data = SceneData::FromText("Enemy.json", R"({"EnemyBodies": {"bodies": [
        {"name": "ZombieWalker", "attack": "melee", "kind": "Walker"},
        {"attack": "ranged"},
        {"name": "Odd", "attack": "bite", "kind": "Ghost", "scale": "big"}
    ]}})");
    LogCapture log;
    const auto looks = EnemyBodyLooks::Load(data);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].name, "Odd");
    EXPECT_EQ(looks[1].attack, EnemyAttackKind::Melee);
    EXPECT_EQ(looks[1].kind, ZombieKind::Walker);
    EXPECT_FLOAT_EQ(looks[1].scale, 1);
    EXPECT_TRUE(log.Contains("Enemy.json"));
    EXPECT_TRUE(log.Contains("bodies[1]"));
    EXPECT_TRUE(log.Contains("bodies[2].attack"));
    EXPECT_TRUE(log.Contains("bodies[2].kind"));
    EXPECT_TRUE(log.Contains("bodies[2].scale"));
}

TEST(EnemyBodyLooks, WithoutTheFileEveryShippedBodyHasAValidMesh) {
    const auto looks = EnemyBodyLooks::Load(SceneData::FromText("Enemy.json", "{}"));
    ASSERT_EQ(looks.size(), EnemyBodyLooks::Defaults().size());
    for (const auto& look : looks) {
        const MeshData mesh = EnemyBodyLooks::Mesh(look);
        EXPECT_TRUE(mesh.IsValid() && !mesh.Empty()) << look.name;
    }
}

}  // namespace
}  // namespace wm

#pragma once
// What each zombie body looks like and how it attacks, from assets/Scene/Enemy.json
// ("EnemyBodies" / "bodies"): one entry per EnemyTable bodyprefab name. Without the
// file the built-in set below is used; a bad entry is skipped with a warning naming it.
//
//   { "name": "ZombieSpitter", "attack": "ranged", "kind": "Walker", "variant": 3,
//     "scale": 1.0, "bulk": 1.0, "extras": ["sac"], "hitRadius": 0.6 }

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMeshes.h"

namespace wm {

class SceneData;

enum class EnemyAttackKind { None, Melee, Ranged };

struct EnemyBodyLook {
    std::string name;
    EnemyAttackKind attack = EnemyAttackKind::Melee;
    ZombieKind kind = ZombieKind::Walker;
    int variant = 0;
    float scale = 1;   // the whole figure
    float bulk = 1;    // multiplies the kind's own bulk
    bool hasSkin = false;
    Color skin;        // replaces the scheme's skin when hasSkin
    std::vector<std::string> extras;  // "sac", "cleaver", "plates", "crown"
    float hitRadius = 0.6f;

    // Standing height of the finished figure.
    float Height() const;
};

class EnemyBodyLooks {
public:
    static std::vector<EnemyBodyLook> Defaults();
    // The set of Enemy.json, or the defaults.
    static std::vector<EnemyBodyLook> Load(const SceneData& data);
    static MeshData Mesh(const EnemyBodyLook& look);
};

}  // namespace wm

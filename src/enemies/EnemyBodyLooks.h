#pragma once
// The zombie bodies and how each attacks, from assets/Scene/Enemy.json ("EnemyBodies" /
// "bodies"): one entry per EnemyTable bodyprefab name. What a body looks like is the model
// "Enemy.<name>" of assets/Scene/Looks/Models.json. Without the list the built-in one below
// is used; a bad entry is skipped with a warning naming it.
//
//   { "name": "ZombieSpitter", "attack": "ranged", "hitRadius": 0.6 }

#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace wm {

class SceneData;

enum class EnemyAttackKind { None, Melee, Ranged };

struct EnemyBodyLook {
    std::string name;
    EnemyAttackKind attack = EnemyAttackKind::Melee;
    float hitRadius = 0.6f;

    // The name of its model.
    std::string Model() const { return "Enemy." + name; }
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

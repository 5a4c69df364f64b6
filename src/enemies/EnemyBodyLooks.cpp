/*
 * Turns the scene data's list of enemy bodies into EnemyBodyLook records, falling back in steps.
 * An unusable list gives the built-in set, an entry without a name is dropped, and a bad field
 * costs only that field. Height and mesh are not stored in the record but asked of ModelLooks
 * under the name Model() builds.
 */
#include "enemies/EnemyBodyLooks.h"

#include <algorithm>

#include "core/ModelLooks.h"
#include "core/SceneData.h"

namespace wm {

namespace {

// The match is exact, capitals included; on false, out keeps its earlier value.
bool ParseAttack(const std::string& text, EnemyAttackKind& out) {
    if (text == "melee") out = EnemyAttackKind::Melee;
    else if (text == "ranged") out = EnemyAttackKind::Ranged;
    else if (text == "none") out = EnemyAttackKind::None;
    else return false;
    return true;
}

}  // namespace

float EnemyBodyLook::Height() const {
    const ModelLook& model = ModelLooks::Get(Model());
    // The scale is floored at 0.1, so a model of height 2 with scale 0 stands 0.2 high instead of
    // vanishing.
    return model.Value("height", {}, 1.8f) * std::max(model.Value("scale", {}, 1), 0.1f);
}

std::vector<EnemyBodyLook> EnemyBodyLooks::Defaults() {
    using A = EnemyAttackKind;
    // Filled by position as name, attack, hitRadius: reordering the struct's fields breaks these
    // rows.
    return {{"ZombieWalker", A::Melee, 0.6f},  {"ZombieRunner", A::Melee, 0.5f},  {"ZombieBrute", A::Melee, 0.9f},
            {"ZombieSpitter", A::Ranged, 0.6f}, {"BossButcher", A::Melee, 1.4f},  {"BossHulk", A::Melee, 1.8f},
            {"BossMatriarch", A::Ranged, 1.5f}, {"BossColossus", A::Melee, 2.0f}};
}

std::vector<EnemyBodyLook> EnemyBodyLooks::Load(const SceneData& data) {
    const nlohmann::json* list = data.Raw("EnemyBodies", "bodies");
    if (!list) return Defaults();
    if (!list->is_array()) {
        data.Warn("EnemyBodies.bodies", "not an array; the built-in bodies are used");
        return Defaults();
    }
    std::vector<EnemyBodyLook> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        const std::string where = "EnemyBodies.bodies[" + std::to_string(i) + "]";
        // The order matters: indexing a const json object by a key it lacks is undefined, so
        // contains comes before the lookup.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            data.Warn(where, "needs a \"name\" string; entry skipped");
            continue;
        }
        EnemyBodyLook l;
        l.name = e["name"].get<std::string>();
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == "name") continue;
            if (it.key() == "attack") {
                if (!it->is_string() || !ParseAttack(it->get<std::string>(), l.attack)) {
                    data.Warn(where + ".attack", "is not melee, ranged or none; melee used");
                    l.attack = EnemyAttackKind::Melee;
                }
            } else if (it.key() == "hitRadius") {
                // A radius of 0.05 is raised to 0.1; a non-number leaves the struct's own default
                // in place.
                if (it->is_number()) l.hitRadius = std::max(it->get<float>(), 0.1f);
                else data.Warn(where + ".hitRadius", "not a number; 0.6 used");
            } else {
                data.Warn(where + "." + it.key(),
                          "unknown field (how a body looks is its model \"" + l.Model() + "\" in Scene/Looks)");
            }
        }
        out.push_back(std::move(l));
    }
    // Reached by an empty array as well as by one whose entries were all skipped.
    if (out.empty()) {
        data.Warn("EnemyBodies.bodies", "no usable entry; the built-in bodies are used");
        return Defaults();
    }
    return out;
}

MeshData EnemyBodyLooks::Mesh(const EnemyBodyLook& look) { return ModelLooks::Mesh(look.Model()); }

}  // namespace wm

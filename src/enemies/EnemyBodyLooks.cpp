#include "enemies/EnemyBodyLooks.h"

#include <algorithm>
#include <cmath>

#include "core/SceneData.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

EnemyBodyLook Look(std::string name, EnemyAttackKind attack, ZombieKind kind, int variant, float scale, float bulk,
                   std::vector<std::string> extras, float hitRadius) {
    EnemyBodyLook l;
    l.name = std::move(name);
    l.attack = attack;
    l.kind = kind;
    l.variant = variant;
    l.scale = scale;
    l.bulk = bulk;
    l.extras = std::move(extras);
    l.hitRadius = hitRadius;
    return l;
}

bool ParseKind(const std::string& text, ZombieKind& out) {
    if (text == "Walker") out = ZombieKind::Walker;
    else if (text == "Runner") out = ZombieKind::Runner;
    else if (text == "Brute") out = ZombieKind::Brute;
    else if (text == "Boss") out = ZombieKind::Boss;
    else return false;
    return true;
}

bool ParseAttack(const std::string& text, EnemyAttackKind& out) {
    if (text == "melee") out = EnemyAttackKind::Melee;
    else if (text == "ranged") out = EnemyAttackKind::Ranged;
    else if (text == "none") out = EnemyAttackKind::None;
    else return false;
    return true;
}

ZombieLook BaseLook(const EnemyBodyLook& look) {
    ZombieLook z = ZombieLook::Of(look.kind, look.variant);
    z.bulk *= std::max(look.bulk, 0.2f);
    if (look.hasSkin) z.skin = look.skin;
    return z;
}

// Extras are placed in the units of the unscaled figure (before `scale`).
void AddExtra(MeshBuilder& b, const std::string& extra, const ZombieLook& z) {
    const float u = z.height / 1.8f;
    const float k = z.bulk;
    if (extra == "sac") {
        // A swollen acid sac on the back: what the ranged ones throw.
        b.Sphere(0.32f * u * k, 6, 10, Color(0.55f, 0.85f, 0.2f), Mat4::Translate(Vec3{0, 1.2f, -0.3f * k} * u));
        b.Sphere(0.16f * u * k, 4, 8, Color(0.75f, 0.95f, 0.3f), Mat4::Translate(Vec3{0.12f, 1.45f, -0.28f * k} * u));
    } else if (extra == "cleaver") {
        const Mat4 hand = Mat4::Translate(Vec3{0.36f * k + 0.08f, 1.3f, 0.62f} * u);
        b.Box(Vec3{0.06f, 0.45f, 0.3f} * u, Color(0.7f, 0.7f, 0.72f), hand * Mat4::Translate(Vec3{0, 0.15f, 0} * u));
        b.Box(Vec3{0.08f, 0.2f, 0.08f} * u, Color(0.3f, 0.2f, 0.12f), hand);
    } else if (extra == "plates") {
        // Scrap armour bolted on chest and shoulders.
        b.Box(Vec3{0.6f * k, 0.4f, 0.08f} * u, Color(0.4f, 0.4f, 0.42f), Mat4::Translate(Vec3{0, 1.15f, 0.2f * k} * u));
        for (const float side : {-1.0f, 1.0f})
            b.Box(Vec3{0.3f * k, 0.1f, 0.36f} * u, Color(0.35f, 0.35f, 0.37f),
                  Mat4::Translate(Vec3{side * 0.3f * k, 1.45f, 0} * u));
    } else if (extra == "crown") {
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) / 5.0f * 2.0f * kPi;
            b.Cone(0.05f * u, 0.22f * u, 5, Color(0.9f, 0.75f, 0.2f),
                   Mat4::Translate(Vec3{std::sin(a) * 0.14f, 1.86f, 0.08f + std::cos(a) * 0.14f} * u));
        }
    }
}

}  // namespace

float EnemyBodyLook::Height() const { return ZombieLook::Of(kind, variant).height * std::max(scale, 0.1f); }

std::vector<EnemyBodyLook> EnemyBodyLooks::Defaults() {
    using A = EnemyAttackKind;
    using K = ZombieKind;
    std::vector<EnemyBodyLook> v;
    v.push_back(Look("ZombieWalker", A::Melee, K::Walker, 0, 1.0f, 1.0f, {}, 0.6f));
    v.push_back(Look("ZombieRunner", A::Melee, K::Runner, 1, 1.0f, 1.0f, {}, 0.5f));
    v.push_back(Look("ZombieBrute", A::Melee, K::Brute, 2, 1.1f, 1.0f, {"plates"}, 0.9f));
    EnemyBodyLook spitter = Look("ZombieSpitter", A::Ranged, K::Walker, 3, 1.0f, 0.9f, {"sac"}, 0.6f);
    spitter.hasSkin = true;
    spitter.skin = Color(0.5f, 0.7f, 0.3f);
    v.push_back(spitter);
    v.push_back(Look("BossButcher", A::Melee, K::Boss, 1, 1.25f, 1.0f, {"cleaver"}, 1.4f));
    v.push_back(Look("BossHulk", A::Melee, K::Boss, 2, 1.45f, 1.25f, {"plates"}, 1.8f));
    EnemyBodyLook matriarch = Look("BossMatriarch", A::Ranged, K::Boss, 3, 1.35f, 0.9f, {"sac", "crown"}, 1.5f);
    matriarch.hasSkin = true;
    matriarch.skin = Color(0.45f, 0.62f, 0.3f);
    v.push_back(matriarch);
    v.push_back(Look("BossColossus", A::Melee, K::Boss, 0, 1.8f, 1.3f, {"plates", "crown"}, 2.0f));
    return v;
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
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            data.Warn(where, "needs a \"name\" string; entry skipped");
            continue;
        }
        EnemyBodyLook l;
        l.name = e["name"].get<std::string>();
        const auto text = [&](const char* key, const char* fallback) {
            return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string(fallback);
        };
        const auto number = [&](const char* key, float fallback, float minimum) {
            if (!e.contains(key)) return fallback;
            if (!e[key].is_number()) {
                data.Warn(where + "." + key, "not a number; " + std::to_string(fallback) + " used");
                return fallback;
            }
            return std::max(e[key].get<float>(), minimum);
        };
        if (!ParseAttack(text("attack", "melee"), l.attack)) {
            data.Warn(where + ".attack", "is not melee, ranged or none; melee used");
            l.attack = EnemyAttackKind::Melee;
        }
        if (!ParseKind(text("kind", "Walker"), l.kind)) {
            data.Warn(where + ".kind", "is not Walker, Runner, Brute or Boss; Walker used");
            l.kind = ZombieKind::Walker;
        }
        l.variant = static_cast<int>(number("variant", 0, -1e6f));
        l.scale = number("scale", 1, 0.1f);
        l.bulk = number("bulk", 1, 0.2f);
        l.hitRadius = number("hitRadius", 0.6f, 0.1f);
        if (e.contains("skin")) {
            l.hasSkin = SceneData::ReadColor(e["skin"], l.skin);
            if (!l.hasSkin) data.Warn(where + ".skin", "not a colour; the scheme's skin is used");
        }
        if (e.contains("extras") && e["extras"].is_array()) {
            for (const auto& x : e["extras"])
                if (x.is_string()) l.extras.push_back(x.get<std::string>());
        }
        out.push_back(std::move(l));
    }
    if (out.empty()) {
        data.Warn("EnemyBodies.bodies", "no usable entry; the built-in bodies are used");
        return Defaults();
    }
    return out;
}

MeshData EnemyBodyLooks::Mesh(const EnemyBodyLook& look) {
    const ZombieLook z = BaseLook(look);
    MeshBuilder figure;
    figure.Append(ProceduralMeshes::Zombie(z));
    for (const std::string& extra : look.extras) AddExtra(figure, extra, z);
    MeshBuilder scaled;
    scaled.Append(figure.Data(), Mat4::Scale(Vec3::One() * std::max(look.scale, 0.1f)));
    return scaled.Take();
}

}  // namespace wm

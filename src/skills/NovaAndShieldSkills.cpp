/*
 * Builds the scene objects for novas, ball launchers and their balls, orbiting shields with their
 * hit bursts, and the energy shield, and registers a builder for each under a template path.
 * Registration reads and checks the tuning data first, then hands each builder copies of the
 * numbers, so a builder does no file reading of its own. Three maps tie a skill name to its
 * element and script class. That name also serves as template name, tuning section and skillName,
 * so it has to match everywhere. Launchers and shield pieces refer to other templates by path, not
 * by pointer.
 */
#include "skills/NovaAndShieldSkills.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "core/Layers.h"
#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "skills/EnergyShield.h"
#include "skills/MagicBall.h"
#include "skills/MagicBallLauncher.h"
#include "skills/Nova.h"
#include "skills/NovaAndShieldLooks.h"
#include "skills/NovaController.h"
#include "skills/RotateShield.h"
#include "skills/RotateShieldController.h"

namespace wm {

namespace {

constexpr const char* kSkillFolder = "Prefab/Skills/";

// A positive number from a tuning file, or `fallback` with a warning naming the field.
float Positive(const SceneData& data, const std::string& section, const char* key, float fallback) {
    // The comparison is false for NaN and isfinite turns away infinity, so both end at the
    // fallback, as zero and negatives do. A nova range of -2, for example, becomes 8.
    const float value = data.Float(section, key, fallback);
    if (value > 0 && std::isfinite(value)) return value;
    data.Warn(section + "." + key, "must be a positive number; default used");
    return fallback;
}

// Each effect gets a child object of its own, so it can be placed and switched apart from its
// parent. The returned pointer is to a component of that child.
ParticleSystem* AddEffect(const char* name, Transform* parent, ParticleSettings settings, Vec3 at = {}) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(at);
    return obj->AddComponent<ParticleSystem>(std::move(settings));
}

// --- novas ---

struct NovaKind {
    SkillElement element;
    std::function<Nova*(GameObject*)> add;
};

// Wraps the choice of script class in a callable, so one builder serves a whole family. The maps
// store the result as a function returning the base pointer, which works because a pointer to a
// derived class converts to its base.
template <typename T>
std::function<T*(GameObject*)> Adder() {
    return [](GameObject* obj) { return obj->AddComponent<T>(); };
}

// Built on first use and then shared. Being a std::map it iterates by name, so BlizzardNova comes
// before FireNova whatever the order written here.
const std::map<std::string, NovaKind>& NovaKinds() {
    static const std::map<std::string, NovaKind> kinds{
        {"FireNova", {SkillElement::Fire, Adder<FireNova>()}},
        {"ThunderNova", {SkillElement::Thunder, Adder<ThunderNova>()}},
        {"BlizzardNova", {SkillElement::Ice, Adder<BlizzardNova>()}}};
    return kinds;
}

// The controller sits on the root and the nova on a child in the Skill layer. The controller
// reaches the nova through novaSkill, without which its Fire does nothing.
GameObject* BuildNova(const std::string& name, const NovaKind& kind, float range, float effectHeight) {
    GameObject* root = GameObject::Create(name, nullptr, false);
    auto* controller = root->AddComponent<NovaController>();
    controller->skillName = name;
    GameObject* body = GameObject::Create("Nova", &root->transform());
    body->SetLayer(Layers::Skill);
    Nova* nova = kind.add(body);
    nova->range = range;
    // The ring is sized with the same range the nova gets, so what the player sees matches the
    // tuned reach. The offset moves the effect alone, not the nova body.
    nova->novaParticle =
        AddEffect("NovaParticle", &body->transform(), NovaAndShieldLooks::NovaRing(kind.element, range), {0, effectHeight, 0});
    controller->novaSkill = nova;
    return root;
}

// --- magic balls ---

struct BallKind {
    SkillElement element;
    std::function<MagicBall*(GameObject*)> add;
};

const std::map<std::string, BallKind>& BallKinds() {
    static const std::map<std::string, BallKind> kinds{{"FireBall", {SkillElement::Fire, Adder<FireBall>()}},
                                                       {"IceBall", {SkillElement::Ice, Adder<IceBall>()}},
                                                       {"StunBall", {SkillElement::Stun, Adder<StunBall>()}}};
    return kinds;
}

// The initial values double as the defaults: registration passes each field as its own fallback,
// so a missing or bad entry leaves that field as it stands here.
struct BallTuning {
    float range = 2.5f;
    float lifeTime = 3;
    float speed = 14;
    float radius = 0.45f;
};

// The mesh is shared and const: all balls of a kind draw the same data, so it must not be altered
// for a single ball.
GameObject* BuildBall(const BallKind& kind, const BallTuning& tuning, const std::shared_ptr<const MeshData>& mesh) {
    GameObject* root = GameObject::Create("MagicBall", nullptr, false);
    root->SetLayer(Layers::Skill);
    auto* rig = root->AddComponent<Rigidbody>();
    // Kinematic and free of gravity, so forces and collisions neither drop the ball nor push it
    // off its course.
    rig->SetKinematic(true);
    rig->SetUseGravity(false);
    MagicBall* ball = kind.add(root);
    ball->rig = rig;
    ball->range = tuning.range;
    ball->lifeTime = tuning.lifeTime;
    ball->speed = tuning.speed;

    // Mesh and trail hang under Body while the attack flash hangs under the root. Switching Body
    // off therefore hides the flying ball without hiding the flash.
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->AddComponent<MeshRenderer>(mesh);
    AddEffect("Trail", &body->transform(), NovaAndShieldLooks::BallTrail(kind.element));
    ball->bodyParticle = body;
    ball->attackParticle = AddEffect("AttackParticle", &root->transform(),
                                     NovaAndShieldLooks::BallAttack(kind.element, tuning.range))
                               ->gameObject();
    // Starts switched off, so a new ball shows just its body and trail.
    ball->attackParticle->SetActive(false);
    return root;
}

// The launcher holds the path of its ball, not a ball. The path comes from BallPath, the same
// helper used at registration, so the two cannot drift apart.
GameObject* BuildLauncher(const std::string& name) {
    GameObject* root = GameObject::Create(name, nullptr, false);
    auto* launcher = root->AddComponent<MagicBallLauncher>();
    launcher->skillName = name;
    launcher->ball = NovaAndShieldSkills::BallPath(name);
    return root;
}

// --- orbiting shields ---

struct RingKind {
    SkillElement element;
    std::function<RotateShield*(GameObject*)> add;
};

// The keys are used letter for letter in template paths, tuning sections and hit paths. Respelling
// one, "LightnigShield" included, would break the match with the data.
const std::map<std::string, RingKind>& RingKinds() {
    static const std::map<std::string, RingKind> kinds{
        {"RotateShield", {SkillElement::Blade, Adder<RotateShield>()}},
        {"LightnigShield", {SkillElement::Thunder, Adder<LightnigShield>()}},
        {"StunShield", {SkillElement::Stun, Adder<StunShield>()}}};
    return kinds;
}

struct RingTuning {
    int count = 3;
    float radius = 3.2f;
    float rotateSpeed = 30;
    float pieceRadius = 0.7f;
    // The ring turns at turret height; the pieces reach down to the zombies' feet.
    float reachDown = 2.5f;
};

// Each piece is a full object with body, trigger, mesh and script. The controller turns the root,
// and the pieces follow as its children.
GameObject* BuildRing(const std::string& name, const RingKind& kind, const RingTuning& tuning,
                      const std::shared_ptr<const MeshData>& mesh) {
    GameObject* root = GameObject::Create(name, nullptr, false);
    auto* controller = root->AddComponent<RotateShieldController>();
    controller->skillName = name;
    controller->rotateSpeed = tuning.rotateSpeed;
    for (int i = 0; i < tuning.count; ++i) {
        // Spaces the pieces evenly: a count of 3 gives 0, 120 and 240 degrees. The count must be
        // at least 1, which registration ensures.
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(tuning.count);
        GameObject* piece = GameObject::Create(name + "Piece" + std::to_string(i), &root->transform());
        piece->SetLayer(Layers::Skill);
        piece->transform().SetLocalPosition(Quat::AngleAxis(angle, Vec3::Up()) * Vec3(0, 0, tuning.radius));
        // Tangent to the ring: a blade cuts edge first.
        piece->transform().SetLocalRotation(Quat::AngleAxis(angle + 90, Vec3::Up()));
        // Its own body, so the contacts stay with the piece and never reach the car.
        auto* rig = piece->AddComponent<Rigidbody>();
        // The piece is carried by the ring's transform, so physics must not move it. The trigger
        // below reports overlaps to RotateShield::OnTriggerEnter without pushing anything.
        rig->SetKinematic(true);
        rig->SetUseGravity(false);
        auto* trigger = piece->AddComponent<CapsuleCollider>();
        trigger->SetTrigger(true);
        trigger->SetRadius(tuning.pieceRadius);
        // Stretches the capsule downwards only. With the defaults the height is 2.5 + 1.4 = 3.9
        // and the centre lies at 0.7 - 1.95 = -1.25, so it spans from 0.7 above the piece to 3.2
        // below it.
        const float height = tuning.reachDown + tuning.pieceRadius * 2;
        trigger->SetHeight(height);
        trigger->SetCenter({0, tuning.pieceRadius - height * 0.5f, 0});
        piece->AddComponent<MeshRenderer>(mesh);
        if (kind.element != SkillElement::Blade)
            AddEffect("Sparks", &piece->transform(), NovaAndShieldLooks::OrbSparks(kind.element));
        RotateShield* shield = kind.add(piece);
        // Must be the path under which the burst is registered, hence the shared HitPath helper.
        shield->hitEffect = NovaAndShieldSkills::HitPath(name);
        controller->shields.push_back(shield);
    }
    return root;
}

// A bare particle object with no script to end it; RotateShield places it, activates it and
// destroys it after kHitEffectLife.
GameObject* BuildPieceBurst(SkillElement element) {
    GameObject* root = GameObject::Create("ShieldHit", nullptr, false);
    root->AddComponent<ParticleSystem>(NovaAndShieldLooks::PieceBurst(element));
    return root;
}

// --- energy shield ---

GameObject* BuildEnergyShield(float radius, float alpha, float height, const std::shared_ptr<const MeshData>& mesh) {
    GameObject* root = GameObject::Create("EnergyShield", nullptr, false);
    auto* shield = root->AddComponent<EnergyShield>();
    shield->skillName = "EnergyShield";
    GameObject* bubble = GameObject::Create("Bubble", &root->transform());
    bubble->transform().SetLocalPosition({0, height, 0});
    auto* look = bubble->AddComponent<MeshRenderer>(mesh);
    look->tint = Color(1, 1, 1, alpha);
    // The shimmer is a child of the bubble and disappears with it. The hit splash below hangs
    // under the root at the same height, so it can still show while the bubble is off.
    shield->shieldParticle = AddEffect("ShieldParticle", &bubble->transform(), NovaAndShieldLooks::BubbleShimmer(radius));
    shield->bubble = bubble;
    shield->hitParticle =
        AddEffect("HitParticle", &root->transform(), NovaAndShieldLooks::BubbleHit(radius), {0, height, 0});
    return root;
}

}  // namespace

// Built once from the same maps that registration walks, so a new map entry shows up in both.
// EnergyShield is in no map and has to be added by hand here and there.
const std::vector<std::string>& NovaAndShieldSkills::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : NovaKinds()) out.push_back(entry.first);
        for (const auto& entry : BallKinds()) out.push_back(entry.first);
        for (const auto& entry : RingKinds()) out.push_back(entry.first);
        out.push_back("EnergyShield");
        return out;
    }();
    return names;
}

// Tuning is read here, at registration, and captured by value. A changed file takes effect after
// this function runs again, not when the next object is built.
void RegisterNovaAndShieldSkills() {
    const SceneData& novas = SceneData::Get("Nova");
    for (const auto& [name, kind] : NovaKinds()) {
        const float range = Positive(novas, name, "range", 8);
        // Read without the positive check because a negative height is valid: the default of -1.2
        // puts the ring below the nova's origin.
        const float effectHeight = novas.Float(name, "effectHeight", -1.2f);
        // The init-captures copy name and kind, since the lambda outlives the loop and a
        // structured binding cannot be captured directly before C++20.
        Templates::Register(kSkillFolder + name,
                            [name = name, kind = kind, range, effectHeight] { return BuildNova(name, kind, range, effectHeight); });
    }

    const SceneData& balls = SceneData::Get("MagicBall");
    for (const auto& [name, kind] : BallKinds()) {
        BallTuning tuning;
        tuning.range = Positive(balls, name, "range", tuning.range);
        tuning.lifeTime = Positive(balls, name, "lifeTime", tuning.lifeTime);
        tuning.speed = Positive(balls, name, "speed", tuning.speed);
        tuning.radius = Positive(balls, name, "radius", tuning.radius);
        // Made once per kind and kept alive by the lambda that captures it, so building a ball
        // does not generate geometry.
        auto mesh = std::make_shared<const MeshData>(NovaAndShieldLooks::BallMesh(kind.element, tuning.radius));
        // Inactive until SetStat: the ball wakes with its numbers in place.
        Templates::Register(NovaAndShieldSkills::BallPath(name),
                            [kind = kind, tuning, mesh] { return BuildBall(kind, tuning, mesh); }, false);
        Templates::Register(kSkillFolder + name, [name = name] { return BuildLauncher(name); });
    }

    const SceneData& rings = SceneData::Get("Shield");
    for (const auto& [name, kind] : RingKinds()) {
        RingTuning tuning;
        const int count = rings.Int(name, "count", tuning.count);
        // Checked before it is stored: 0 or 13 leaves the default of 3, while 12 puts the pieces
        // 30 degrees apart.
        if (count >= 1 && count <= 12) {
            tuning.count = count;
        } else {
            rings.Warn(name + ".count", "must be 1 to 12 pieces; default used");
        }
        tuning.radius = Positive(rings, name, "radius", tuning.radius);
        // Any sign is accepted: zero holds the ring still and a negative value turns it the other
        // way.
        tuning.rotateSpeed = rings.Float(name, "rotateSpeed", tuning.rotateSpeed);
        tuning.pieceRadius = Positive(rings, name, "pieceRadius", tuning.pieceRadius);
        tuning.reachDown = Positive(rings, name, "reachDown", tuning.reachDown);
        // The looks scale with the trigger radius. At 0.7 a blade gets length 1.54 and an orb
        // radius 0.42, so an orb looks smaller than the area it hits.
        auto mesh = std::make_shared<const MeshData>(
            kind.element == SkillElement::Blade ? NovaAndShieldLooks::BladeMesh(tuning.pieceRadius * 2.2f)
                                                : NovaAndShieldLooks::OrbMesh(kind.element, tuning.pieceRadius * 0.6f));
        Templates::Register(kSkillFolder + name,
                            [name = name, kind = kind, tuning, mesh] { return BuildRing(name, kind, tuning, mesh); });
        // Registered inactive like the balls, so RotateShield can move the burst into place before
        // switching it on.
        Templates::Register(
            NovaAndShieldSkills::HitPath(name), [element = kind.element] { return BuildPieceBurst(element); }, false);
    }

    const float radius = Positive(rings, "EnergyShield", "radius", 2.6f);
    // Clamped rather than replaced by the default: 1.4 becomes 1, and 0 gives an invisible bubble.
    const float alpha = std::clamp(rings.Float("EnergyShield", "alpha", 0.28f), 0.0f, 1.0f);
    const float height = rings.Float("EnergyShield", "height", -0.6f);
    auto bubbleMesh = std::make_shared<const MeshData>(NovaAndShieldLooks::BubbleMesh(radius));
    // The explicit std::string is needed because two C strings cannot be joined with +.
    Templates::Register(std::string(kSkillFolder) + "EnergyShield",
                        [radius, alpha, height, bubbleMesh] { return BuildEnergyShield(radius, alpha, height, bubbleMesh); });
}

}  // namespace wm

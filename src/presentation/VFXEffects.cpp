#include "presentation/VFXEffects.h"

#include <vector>

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/ParticleSystemCallbacks.h"

namespace wm {
namespace {

ParticleSettings Burst(int count, EmitShape shape, float speedMin, float speedMax, float lifeMin, float lifeMax,
                       float size, Color color) {
    ParticleSettings s;
    s.duration = 0.05f;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    s.shape = shape;
    s.startSpeedMin = speedMin;
    s.startSpeedMax = speedMax;
    s.startLifetimeMin = lifeMin;
    s.startLifetimeMax = lifeMax;
    s.startSizeMin = size * 0.7f;
    s.startSizeMax = size;
    s.startColor = color;
    s.maxParticles = count;
    return s;
}

// Bright at birth, burning down to a dim, clear end.
std::vector<ColorKey> Fade(Color mid) {
    return {{0, Color::White()}, {0.4f, mid}, {1, Color(mid.r, mid.g, mid.b, 0)}};
}

// The main burst, with what the designer set in the tuning file.
ParticleSettings Tuned(ParticleSettings s, const SceneData& tuning, const char* section) {
    const int count = tuning.Int(section, "count", s.bursts.empty() ? 0 : s.bursts.front().count);
    if (count > 0 && !s.bursts.empty()) {
        s.bursts.front().count = count;
        s.maxParticles = count;
    }
    const float speed = tuning.Float(section, "speed", s.startSpeedMax);
    if (speed > 0 && s.startSpeedMax > 0) {
        s.startSpeedMin *= speed / s.startSpeedMax;
        s.startSpeedMax = speed;
    }
    const float life = tuning.Float(section, "lifetime", s.startLifetimeMax);
    if (life > 0) {
        s.startLifetimeMin *= life / s.startLifetimeMax;
        s.startLifetimeMax = life;
    }
    const float size = tuning.Float(section, "size", s.startSizeMax);
    if (size > 0) {
        s.startSizeMin *= size / s.startSizeMax;
        s.startSizeMax = size;
    }
    s.startColor = tuning.ColorValue(section, "color", s.startColor);
    return s;
}

void AddPart(GameObject* root, const char* name, ParticleSettings settings) {
    GameObject* child = GameObject::Create(name, &root->transform());
    child->AddComponent<ParticleSystem>(std::move(settings));
}

// Sparks flying off the point of impact, with a short white flash.
void BuildBulletHit(GameObject* root, const SceneData& tuning) {
    ParticleSettings sparks = Burst(12, EmitShape::Sphere, 5, 11, 0.12f, 0.3f, 0.25f, Color(1, 0.85f, 0.4f));
    sparks.gravity = {0, -12, 0};
    sparks.endSizeScale = 0.2f;
    sparks.colorOverLife = Fade(Color(1, 0.5f, 0.1f));
    sparks.material = "spark";
    root->AddComponent<ParticleSystem>(Tuned(sparks, tuning, "BulletHit"));
    ParticleSettings flash = Burst(1, EmitShape::Point, 0, 0, 0.08f, 0.08f, 1.2f, Color(1, 1, 0.8f, 0.9f));
    flash.endSizeScale = 0.3f;
    flash.material = "flash";
    AddPart(root, "Flash", flash);
}

// A ring of light round the car and a few glints rising from it.
void BuildSkillItem(GameObject* root, const SceneData& tuning) {
    ParticleSettings ring = Burst(28, EmitShape::Circle, 4, 5, 0.45f, 0.6f, 0.45f, Color(0.4f, 0.9f, 1));
    ring.radius = 0.6f;
    ring.emitFromEdge = true;
    ring.gravity = {0, 2, 0};
    ring.colorOverLife = Fade(Color(0.3f, 0.6f, 1));
    ring.material = "glow";
    root->AddComponent<ParticleSystem>(Tuned(ring, tuning, "SkillItem"));
    ParticleSettings glints = Burst(14, EmitShape::Sphere, 1, 2.5f, 0.5f, 0.8f, 0.3f, Color(1, 0.9f, 0.4f));
    glints.radius = 1;
    glints.gravity = {0, 4, 0};
    glints.endSizeScale = 0;
    glints.material = "spark";
    AddPart(root, "Glints", glints);
}

// A blue-white blast, a shock ring along the ground and crackling arcs.
void BuildElectricExplosion(GameObject* root, const SceneData& tuning) {
    ParticleSettings blast = Burst(40, EmitShape::Sphere, 9, 18, 0.2f, 0.4f, 0.35f, Color(0.7f, 0.85f, 1));
    blast.endSizeScale = 0.1f;
    blast.colorOverLife = Fade(Color(0.3f, 0.5f, 1));
    blast.material = "spark";
    root->AddComponent<ParticleSystem>(Tuned(blast, tuning, "ElectricExplosion"));
    ParticleSettings ring = Burst(36, EmitShape::Circle, 10, 10, 0.35f, 0.35f, 0.6f, Color(0.5f, 0.8f, 1, 0.8f));
    ring.emitFromEdge = true;
    ring.radius = 0.5f;
    ring.colorOverLife = Fade(Color(0.2f, 0.4f, 1));
    ring.material = "glow";
    AddPart(root, "Ring", ring);
    // Arcs: a few long, thin, fast streaks flickering out over half a second.
    ParticleSettings arcs = Burst(6, EmitShape::Sphere, 20, 26, 0.1f, 0.18f, 0.2f, Color(0.9f, 0.95f, 1));
    arcs.duration = 0.5f;
    arcs.bursts = {{0, 3}, {0.15f, 3}, {0.3f, 3}};
    arcs.maxParticles = 9;
    arcs.material = "spark";
    AddPart(root, "Arcs", arcs);
}

// Sparks thrown up off the bodywork and a puff of dark smoke.
void BuildCarHit(GameObject* root, const SceneData& tuning) {
    ParticleSettings sparks = Burst(16, EmitShape::Sphere, 6, 12, 0.2f, 0.4f, 0.3f, Color(1, 0.7f, 0.25f));
    sparks.gravity = {0, -14, 0};
    sparks.endSizeScale = 0.2f;
    sparks.colorOverLife = Fade(Color(1, 0.35f, 0.05f));
    sparks.material = "spark";
    root->AddComponent<ParticleSystem>(Tuned(sparks, tuning, "CarHit"));
    ParticleSettings smoke = Burst(6, EmitShape::Sphere, 0.5f, 1.5f, 0.5f, 0.8f, 0.9f, Color(0.25f, 0.23f, 0.22f, 0.8f));
    smoke.gravity = {0, 1.5f, 0};
    smoke.endSizeScale = 2.2f;
    smoke.colorOverLife = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    smoke.material = "smoke";
    AddPart(root, "Smoke", smoke);
}

}  // namespace

const char* VFXEffects::TypeName(VFXType type) {
    switch (type) {
        case VFXType::BulletHit: return "BulletHit";
        case VFXType::SkillItem: return "SkillItem";
        case VFXType::ElectricExplosion: return "ElectricExplosion";
        case VFXType::CarHit: return "CarHit";
        case VFXType::None: break;
    }
    return "None";
}

std::string VFXEffects::TemplatePath(VFXType type) {
    const std::string name = TypeName(type);
    if (name == "None") return {};
    return "Prefab/VFX/" + name;
}

GameObject* VFXEffects::Build(VFXType type, const SceneData& tuning) {
    const std::string name = TypeName(type);
    if (name == "None") return nullptr;
    GameObject* root = GameObject::Create(name, nullptr, false);
    switch (type) {
        case VFXType::BulletHit: BuildBulletHit(root, tuning); break;
        case VFXType::SkillItem: BuildSkillItem(root, tuning); break;
        case VFXType::ElectricExplosion: BuildElectricExplosion(root, tuning); break;
        case VFXType::CarHit: BuildCarHit(root, tuning); break;
        case VFXType::None: break;
    }
    auto* callbacks = root->AddComponent<ParticleSystemCallbacks>();
    callbacks->type = type;
    callbacks->particle = root->GetComponent<ParticleSystem>();
    return root;
}

void VFXEffects::RegisterTemplates() {
    for (VFXType type : {VFXType::BulletHit, VFXType::SkillItem, VFXType::ElectricExplosion, VFXType::CarHit}) {
        const std::string path = TemplatePath(type);
        if (Templates::Exists(path)) continue;
        Templates::Register(path, [type] { return Build(type, SceneData::Get(kSettingsName)); }, false);
    }
}

}  // namespace wm

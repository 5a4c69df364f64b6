/*
 * Builds the hit and pickup effects as inactive template objects and registers them by path.
 * RegisterTemplates goes through the effect types and registers a factory that calls Build; Build
 * puts the main burst on the root, hangs the extra parts below it as children and adds the
 * callbacks component. TypeName is the common source for the object name, the template path and
 * the look names.
 */
#include "presentation/VFXEffects.h"

#include "core/ParticleLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/ParticleSystemCallbacks.h"

namespace wm {
namespace {

// These are the names BuildParts puts together from type and part, so a part added there belongs
// in this list as well.
const LookNeeds kNeeds("Particles", {"VFX.BulletHit", "VFX.BulletHit.Flash", "VFX.SkillItem", "VFX.SkillItem.Glints",
                                     "VFX.ElectricExplosion", "VFX.ElectricExplosion.Ring",
                                     "VFX.ElectricExplosion.Arcs", "VFX.CarHit", "VFX.CarHit.Smoke"});

// A child effect beside the main one on the root.
void AddPart(GameObject* root, const char* name, const std::string& look) {
    GameObject* child = GameObject::Create(name, &root->transform());
    child->AddComponent<ParticleSystem>(ParticleLook(look));
}

// The main burst on the root ("VFX.<type>"), and the parts that go with it.
void BuildParts(GameObject* root, VFXType type) {
    // CarHit gives "VFX.CarHit" here, and its smoke child then uses "VFX.CarHit.Smoke".
    const std::string main = std::string("VFX.") + VFXEffects::TypeName(type);
    root->AddComponent<ParticleSystem>(ParticleLook(main));
    switch (type) {
        case VFXType::BulletHit: AddPart(root, "Flash", main + ".Flash"); break;  // a short white flash
        case VFXType::SkillItem: AddPart(root, "Glints", main + ".Glints"); break;  // glints rising from the ring
        case VFXType::ElectricExplosion:
            AddPart(root, "Ring", main + ".Ring");
            AddPart(root, "Arcs", main + ".Arcs");
            break;
        case VFXType::CarHit: AddPart(root, "Smoke", main + ".Smoke"); break;
        case VFXType::None: break;
    }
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
    // TypeName answers "None" for values outside the enum too, so this one test covers both cases.
    if (name == "None") return {};
    return "Prefab/VFX/" + name;
}

GameObject* VFXEffects::Build(VFXType type) {
    const std::string name = TypeName(type);
    if (name == "None") return nullptr;
    GameObject* root = GameObject::Create(name, nullptr, false);
    BuildParts(root, type);
    auto* callbacks = root->AddComponent<ParticleSystemCallbacks>();
    callbacks->type = type;
    // Has to follow BuildParts, which is what puts the particle system on the root.
    callbacks->particle = root->GetComponent<ParticleSystem>();
    return root;
}

void VFXEffects::RegisterTemplates() {
    for (VFXType type : {VFXType::BulletHit, VFXType::SkillItem, VFXType::ElectricExplosion, VFXType::CarHit}) {
        const std::string path = TemplatePath(type);
        // Makes repeated calls harmless and leaves a template registered earlier in place.
        if (Templates::Exists(path)) continue;
        // The type is captured by value because the factory outlives this loop pass.
        Templates::Register(path, [type] { return Build(type); }, false);
    }
}

}  // namespace wm

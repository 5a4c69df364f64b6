#pragma once
// The pooled effects: each is a particle effect template registered under
// "Prefab/VFX/<type>" with a ParticleSystemCallbacks on its root. The root's burst is the
// look "VFX.<type>" and its parts (a flash, smoke, ...) "VFX.<type>.<Part>", all in
// assets/Scene/Looks/HitEffects.json.

#include <string>

#include "core/EventPayloads.h"

namespace wm {

class GameObject;
struct ParticleSettings;

class VFXEffects {
public:
    // "Prefab/VFX/BulletHit"; empty for None and values outside the enum.
    static std::string TemplatePath(VFXType type);
    // "BulletHit", "SkillItem", "ElectricExplosion", "CarHit"; "None" otherwise.
    static const char* TypeName(VFXType type);
    // A new effect object, inactive; null for None.
    static GameObject* Build(VFXType type);
    // Registers the four templates where nothing is registered yet.
    static void RegisterTemplates();
};

}  // namespace wm

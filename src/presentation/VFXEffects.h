#pragma once
// The pooled effects, made in code: each is a particle effect template registered
// under "Prefab/VFX/<type>" with a ParticleSystemCallbacks on its root. The main
// burst of each can be tuned in assets/Scene/VFX.json:
//   { "BulletHit": { "count": 14, "speed": 10, "lifetime": 0.25, "size": 0.3, "color": [1, 0.8, 0.3, 1] } }

#include <string>

#include "core/EventPayloads.h"

namespace wm {

class GameObject;
class SceneData;
struct ParticleSettings;

class VFXEffects {
public:
    static constexpr const char* kSettingsName = "VFX";  // Scene/VFX.json

    // "Prefab/VFX/BulletHit"; empty for None and values outside the enum.
    static std::string TemplatePath(VFXType type);
    // "BulletHit", "SkillItem", "ElectricExplosion", "CarHit"; "None" otherwise.
    static const char* TypeName(VFXType type);
    // A new effect object, inactive; null for None.
    static GameObject* Build(VFXType type, const SceneData& tuning);
    // Registers the four templates where nothing is registered yet.
    static void RegisterTemplates();
};

}  // namespace wm

#pragma once
// How the novas, magic balls and shields look: their particle effects (the looks
// "Nova.Ring.<Element>", ... of assets/Scene/Looks/SkillEffects.json, sized here to the
// skill's range or radius) and meshes (the models "Skill.Ball.<Element>", "Skill.Blade", ...
// of assets/Scene/Looks/SkillModels.json), in the colours of their element (the "Colors" of
// assets/Scene/Looks/Colors.json). No art files.

#include "platform/engine/Math.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Mesh.h"

namespace wm {

enum class SkillElement { Fire, Thunder, Ice, Stun, Blade, Energy };

class NovaAndShieldLooks {
public:
    // "Fire", "Thunder", ...: the element's colour name and the last part of its look names.
    static const char* ElementName(SkillElement element);
    static Color MainColor(SkillElement element);

    // A ring that sweeps out to `range` along the ground and fades.
    static ParticleSettings NovaRing(SkillElement element, float range);
    // The trail a ball leaves while it flies.
    static ParticleSettings BallTrail(SkillElement element);
    // The flash of one ball attack, as wide as its radius.
    static ParticleSettings BallAttack(SkillElement element, float range);
    // The burst of a shield piece on contact.
    static ParticleSettings PieceBurst(SkillElement element);
    // The crackle round a lightning or stun orb.
    static ParticleSettings OrbSparks(SkillElement element);
    // The shimmer on the energy bubble and the splash of a hit on it.
    static ParticleSettings BubbleShimmer(float radius);
    static ParticleSettings BubbleHit(float radius);

    static MeshData BallMesh(SkillElement element, float radius);
    // A blade lying in the ring's plane, its edge facing the way the ring turns.
    static MeshData BladeMesh(float length);
    static MeshData OrbMesh(SkillElement element, float radius);
    static MeshData BubbleMesh(float radius);
};

}  // namespace wm

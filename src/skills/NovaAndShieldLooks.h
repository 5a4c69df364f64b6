#pragma once
// How the novas, magic balls and shields look: their particle effects (the looks
// "Nova.Ring.<Element>", ... of assets/Scene/Looks/SkillEffects.json, sized here to the
// skill's range or radius), in the colours of their element (the "Colors" of
// assets/Scene/Looks/Colors.json). Their meshes are the models "Skill.*" of Models.json.

#include "platform/engine/Math.h"
#include "platform/particles/ParticleSystem.h"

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
};

}  // namespace wm

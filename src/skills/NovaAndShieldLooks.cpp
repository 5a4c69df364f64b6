/*
 * Supplies the particle settings, meshes and colours of the nova, ball and shield effects by
 * looking them up by name. Most methods join a base name and an element name into a key, fetch
 * that look and, where a size matters, fit it to the caller's range, radius or length. The two
 * lists of needs name the looks these keys refer to, so a renamed look has to change in both
 * places.
 */
#include "skills/NovaAndShieldLooks.h"

#include <string>

#include "core/Looks.h"
#include "core/ModelLooks.h"
#include "core/ParticleLooks.h"

namespace wm {

namespace {

// Joins with a dot: "Nova.Ring" and Fire give "Nova.Ring.Fire", the same spelling as in the lists
// below.
std::string Variant(const char* look, SkillElement element) {
    return std::string(look) + "." + NovaAndShieldLooks::ElementName(element);
}

// The looks each skill asks for, by element (assets/Scene/Looks/SkillEffects.json).
const LookNeeds kNeeds("Particles",
                       {"Nova.Ring.Fire", "Nova.Ring.Thunder", "Nova.Ring.Ice", "Ball.Trail.Fire", "Ball.Trail.Ice",
                        "Ball.Trail.Stun", "Ball.Attack.Fire", "Ball.Attack.Ice", "Ball.Attack.Stun",
                        "Shield.PieceBurst.Blade", "Shield.PieceBurst.Thunder", "Shield.PieceBurst.Stun",
                        "Shield.OrbSparks.Thunder", "Shield.OrbSparks.Stun", "Shield.Bubble.Shimmer",
                        "Shield.Bubble.Hit"});
// Blade and bubble stand without an element because their meshes are requested by a fixed name.
const LookNeeds kModels("Models", {"Skill.Ball.Fire", "Skill.Ball.Ice", "Skill.Ball.Stun", "Skill.Blade",
                                   "Skill.Orb.Thunder", "Skill.Orb.Stun", "Skill.Bubble"});

}  // namespace

// These words are part of the look keys and also the names of the colours, so changing one
// redirects both lookups. The strings are literals, so callers may keep the pointer and must not
// free it.
const char* NovaAndShieldLooks::ElementName(SkillElement element) {
    switch (element) {
        case SkillElement::Fire: return "Fire";
        case SkillElement::Thunder: return "Thunder";
        case SkillElement::Ice: return "Ice";
        case SkillElement::Stun: return "Stun";
        case SkillElement::Blade: return "Blade";
        case SkillElement::Energy: return "Energy";
    }
    // Reached only by a value outside the cases above, so the function returns a usable name even
    // then.
    return "Energy";
}

Color NovaAndShieldLooks::MainColor(SkillElement element) {
    // White is handed over as the fallback colour.
    return Looks::NamedColor(ElementName(element), Color::White());
}

ParticleSettings NovaAndShieldLooks::NovaRing(SkillElement element, float range) {
    return Reaching(ParticleLook(Variant("Nova.Ring", element)), range);
}

ParticleSettings NovaAndShieldLooks::BallTrail(SkillElement element) { return ParticleLook(Variant("Ball.Trail", element)); }

// Takes a range, unlike the trail, because the burst has to match the area the caller gives.
ParticleSettings NovaAndShieldLooks::BallAttack(SkillElement element, float range) {
    return Reaching(ParticleLook(Variant("Ball.Attack", element)), range);
}

ParticleSettings NovaAndShieldLooks::PieceBurst(SkillElement element) {
    return ParticleLook(Variant("Shield.PieceBurst", element));
}

ParticleSettings NovaAndShieldLooks::OrbSparks(SkillElement element) {
    return ParticleLook(Variant("Shield.OrbSparks", element));
}

ParticleSettings NovaAndShieldLooks::BubbleShimmer(float radius) {
    ParticleSettings s = ParticleLook("Shield.Bubble.Shimmer");
    // Only the radius is replaced, so the shimmer follows the bubble's size while its other
    // settings stay as the look defines them.
    s.radius = radius;
    return s;
}

ParticleSettings NovaAndShieldLooks::BubbleHit(float radius) {
    ParticleSettings s = ParticleLook("Shield.Bubble.Hit");
    s.radius = radius;
    return s;
}

MeshData NovaAndShieldLooks::BallMesh(SkillElement element, float radius) {
    // The size travels as a named argument, so "radius" here must match the name the model look
    // expects.
    return ModelLooks::Mesh(Variant("Skill.Ball", element), ModelArgs::Number("radius", radius));
}

MeshData NovaAndShieldLooks::BladeMesh(float length) {
    // One look serves every blade, and its size argument is "length" instead of "radius".
    return ModelLooks::Mesh("Skill.Blade", ModelArgs::Number("length", length));
}

MeshData NovaAndShieldLooks::OrbMesh(SkillElement element, float radius) {
    return ModelLooks::Mesh(Variant("Skill.Orb", element), ModelArgs::Number("radius", radius));
}

MeshData NovaAndShieldLooks::BubbleMesh(float radius) {
    return ModelLooks::Mesh("Skill.Bubble", ModelArgs::Number("radius", radius));
}

}  // namespace wm

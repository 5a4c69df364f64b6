#include "skills/NovaAndShieldLooks.h"

#include <string>

#include "core/Looks.h"
#include "core/ParticleLooks.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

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

}  // namespace

const char* NovaAndShieldLooks::ElementName(SkillElement element) {
    switch (element) {
        case SkillElement::Fire: return "Fire";
        case SkillElement::Thunder: return "Thunder";
        case SkillElement::Ice: return "Ice";
        case SkillElement::Stun: return "Stun";
        case SkillElement::Blade: return "Blade";
        case SkillElement::Energy: return "Energy";
    }
    return "Energy";
}

Color NovaAndShieldLooks::MainColor(SkillElement element) {
    return Looks::NamedColor(ElementName(element), Color::White());
}

ParticleSettings NovaAndShieldLooks::NovaRing(SkillElement element, float range) {
    return Reaching(ParticleLook(Variant("Nova.Ring", element)), range);
}

ParticleSettings NovaAndShieldLooks::BallTrail(SkillElement element) { return ParticleLook(Variant("Ball.Trail", element)); }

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
    s.radius = radius;
    return s;
}

ParticleSettings NovaAndShieldLooks::BubbleHit(float radius) {
    ParticleSettings s = ParticleLook("Shield.Bubble.Hit");
    s.radius = radius;
    return s;
}

MeshData NovaAndShieldLooks::BallMesh(SkillElement element, float radius) {
    const Color main = MainColor(element);
    MeshBuilder b;
    b.Sphere(radius, 8, 12, main);
    // A brighter core shows through the gaps of the shell's facets.
    b.Sphere(radius * 0.6f, 6, 8, Lighter(main, 0.7f), Mat4::Translate({0, 0, radius * 0.15f}));
    return b.Take();
}

MeshData NovaAndShieldLooks::BladeMesh(float length) {
    const Color steel = MainColor(SkillElement::Blade);
    const Color edge = Lighter(steel, 0.5f);
    MeshBuilder b;
    b.Box({0.18f, 0.35f, length}, steel);
    b.Box({0.06f, 0.12f, length * 1.05f}, edge, Mat4::Translate({0.1f, 0, 0}));
    // The hub that ties the blade to the ring.
    b.Cylinder(0.22f, 0.4f, 10, Color(0.25f, 0.25f, 0.28f));
    return b.Take();
}

MeshData NovaAndShieldLooks::OrbMesh(SkillElement element, float radius) {
    const Color main = MainColor(element);
    MeshBuilder b;
    b.Sphere(radius, 8, 12, main);
    b.Sphere(radius * 0.55f, 6, 8, Lighter(main, 0.8f));
    // A flat band round the orb catches the light as the ring turns.
    b.Cylinder(radius * 1.25f, radius * 0.15f, 16, Lighter(main, 0.3f));
    return b.Take();
}

MeshData NovaAndShieldLooks::BubbleMesh(float radius) {
    const Color main = MainColor(SkillElement::Energy);
    MeshBuilder b;
    b.Sphere(radius, 12, 20, Color(main.r, main.g, main.b, 1));
    return b.Take();
}

}  // namespace wm

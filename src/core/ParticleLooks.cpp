/*
 * Turns the fields of a particle look into ParticleSettings and serves the result by name.
 * ReadParticles is handed to one shared LookKind together with default settings and a fallback
 * effect, and ParticleLook fetches from that kind. Reaching works afterwards on a caller's own
 * copy, turning speeds stored as shares into real speeds.
 */
#include "core/ParticleLooks.h"

namespace wm {

namespace {

constexpr float kBig = 100000;

void ReadParticles(LookReader& r, ParticleSettings& s) {
    r.Float("duration", s.duration, 0.001f, 3600);
    r.Bool("loop", s.loop);
    r.Range("startLifetime", s.startLifetimeMin, s.startLifetimeMax, 0.001f, 3600);
    r.Range("startSpeed", s.startSpeedMin, s.startSpeedMax, -kBig, kBig);
    r.Range("startSize", s.startSizeMin, s.startSizeMax, 0, kBig);
    r.ColorValue("startColor", s.startColor);
    // The keys are gathered in a separate list that then replaces the old one whole, so they never
    // mix with keys already in the settings. Without the field the existing keys stay.
    if (r.Has("colorOverLife")) {
        std::vector<ColorKey> keys;
        r.Objects("colorOverLife", [&keys](LookReader& key, size_t) {
            ColorKey k;
            key.Float("time", k.time, 0, 1);
            key.ColorValue("color", k.color);
            if (!key.Has("time")) key.Problem("time", "missing: 0..1 of the particle's life");
            if (!key.Has("color")) key.Problem("color", "missing");
            // Equal times pass, only a step back is reported: 0.5 after 0.5 is accepted, 0.4 after
            // 0.5 is not.
            if (!keys.empty() && k.time < keys.back().time) key.Problem("time", "keys must run in order of time");
            keys.push_back(k);
        });
        s.colorOverLife = std::move(keys);
    }
    r.Float("endSizeScale", s.endSizeScale, 0, 1000);
    r.Vector("gravity", s.gravity, -kBig, kBig);
    r.Float("emissionRate", s.emissionRate, 0, kBig);
    // As with the colour keys, a given list replaces the bursts already in the settings instead of
    // adding to them.
    if (r.Has("bursts")) {
        std::vector<ParticleBurst> bursts;
        r.Objects("bursts", [&bursts](LookReader& burst, size_t) {
            ParticleBurst b;
            burst.Float("time", b.time, 0, 3600);
            burst.Int("count", b.count, 0, 100000);
            if (!burst.Has("count")) burst.Problem("count", "missing");
            bursts.push_back(b);
        });
        s.bursts = std::move(bursts);
    }
    r.Enum("shape", s.shape,
           {{"Point", EmitShape::Point}, {"Sphere", EmitShape::Sphere}, {"Cone", EmitShape::Cone},
            {"Circle", EmitShape::Circle}});
    r.Float("radius", s.radius, 0, kBig);
    r.Float("angle", s.angle, 0, 180);
    r.Bool("emitFromEdge", s.emitFromEdge);
    r.Int("maxParticles", s.maxParticles, 1, 100000);
    r.Bool("collideWithWorld", s.collideWithWorld);
    r.Bool("killOnCollision", s.killOnCollision);
    r.Bool("unscaledTime", s.unscaledTime);
    r.Bool("playOnAwake", s.playOnAwake);
    r.String("material", s.material);
    r.Bool("onScreen", s.onScreen);
}

// A short magenta puff: plainly not a designed effect.
ParticleSettings Fallback() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.emissionRate = 0;
    // With no steady emission, this one burst at time 0 is the whole effect; its 8 particles just
    // fit maxParticles below.
    s.bursts = {{0, 8}};
    s.shape = EmitShape::Sphere;
    s.radius = 0.3f;
    s.startSpeedMin = 1;
    s.startSpeedMax = 2;
    s.startLifetimeMin = s.startLifetimeMax = 0.5f;
    s.startSizeMin = s.startSizeMax = 0.5f;
    s.startColor = Color(1, 0, 1);
    s.maxParticles = 8;
    s.playOnAwake = true;
    return s;
}

}  // namespace

const LookKind<ParticleSettings>& ParticleLooks() {
    // Built on the first call and shared by all later ones.
    static const LookKind<ParticleSettings> kind("Particles", ReadParticles, ParticleSettings{}, Fallback());
    return kind;
}

ParticleSettings ParticleLook(std::string_view name) { return ParticleLooks().Get(name); }

ParticleSettings Reaching(ParticleSettings s, float range) {
    // The speed that covers the range in the longest life, which must not be 0. For range 6 and
    // life 0.5 it is 12, so shares of 0.5 and 1 become 6 and 12. Call it once per copy: a second
    // call would scale speeds that are already scaled.
    const float full = range / s.startLifetimeMax;
    s.startSpeedMin = full * s.startSpeedMin;
    s.startSpeedMax = full * s.startSpeedMax;
    return s;
}

}  // namespace wm

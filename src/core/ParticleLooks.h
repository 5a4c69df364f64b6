#pragma once
// Particle effects as looks: the "Particles" sections of assets/Scene/Looks/*.json. The
// fields are those of ParticleSettings:
//   "duration": s, "loop": bool, "startLifetime" / "startSpeed" / "startSize": n or [min, max],
//   "startColor": colour, "colorOverLife": [{"time": 0..1, "color": colour}, ...],
//   "endSizeScale": n, "gravity": [x, y, z], "emissionRate": n, "bursts": [{"time": s, "count": n}],
//   "shape": "Point" | "Sphere" | "Cone" | "Circle", "radius", "angle", "emitFromEdge",
//   "maxParticles", "collideWithWorld", "killOnCollision", "unscaledTime", "playOnAwake",
//   "material", "onScreen".
// A missing or broken look shows as a magenta puff, so it is seen at once.

#include <string_view>

#include "core/Looks.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {

const LookKind<ParticleSettings>& ParticleLooks();

// The particle look `name` (the fallback when it is missing or broken), as a copy to change.
ParticleSettings ParticleLook(std::string_view name);

// For looks whose startSpeed is a share of the speed that carries a particle `range` far
// within the longest life (rings that reach the edge of a pulse): the speeds for `range`.
ParticleSettings Reaching(ParticleSettings s, float range);

}  // namespace wm

#include "skills/DroneLooks.h"

#include "core/ParticleLooks.h"

namespace wm {

namespace {

const LookNeeds kNeeds("Particles", {"Drone.MuzzleFlash", "Drone.Blast", "Drone.BlastRing"});

}  // namespace

ParticleSettings DroneLooks::MuzzleFlash() { return ParticleLook("Drone.MuzzleFlash"); }

ParticleSettings DroneLooks::Blast(float range) {
    // The look's speeds are in ranges per second, so the cloud fills the blast.
    ParticleSettings s = ParticleLook("Drone.Blast");
    s.startSpeedMin = range * s.startSpeedMin;
    s.startSpeedMax = range * s.startSpeedMax;
    return s;
}

ParticleSettings DroneLooks::BlastRing(float range) { return Reaching(ParticleLook("Drone.BlastRing"), range); }

}  // namespace wm

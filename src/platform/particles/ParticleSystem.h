#pragma once
// CPU particles for effects: bursts, streams, projectiles that hit things. Particles
// live in world space (moving the emitter leaves them where they are) in arrays sized
// once from maxParticles, so a step never allocates. Shapes and lifetimes draw from
// wm::Random, so a seed replays the same effect.
//
// The frame loop calls SimulateAll(gameDt) once per frame; the renderer draws every
// active system's Visuals() as camera-facing billboards.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

enum class EmitShape : uint8_t {
    Point,   // from the emitter along its forward
    Sphere,  // inside (or on) a sphere, flying outward
    Cone,    // along forward, spread up to `angle` from it, from a disc of `radius`
    Circle,  // on the emitter's ground plane (local x-z), flying outward: rings
};

struct ColorKey {
    float time = 0;  // 0..1 of the particle's life
    Color color;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1;  // length of one emission cycle
    bool loop = false;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 5, startSpeedMax = 5;
    float startSizeMin = 1, startSizeMax = 1;
    Color startColor = Color::White();
    // Multiplies startColor over a particle's life; empty keeps it as it is.
    std::vector<ColorKey> colorOverLife;
    // Size at the end of life, as a fraction of the start size (linear between).
    float endSizeScale = 1;
    Vec3 gravity;  // acceleration, world units/s²
    float emissionRate = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    EmitShape shape = EmitShape::Cone;
    float radius = 0;
    float angle = 25;  // cone half-angle, degrees
    bool emitFromEdge = false;  // sphere shell / circle rim / cone disc rim
    int maxParticles = 256;
    // A particle that hits something dies; otherwise it stops where it was.
    bool killOnCollision = true;
    std::string material;  // the renderer's sprite for the billboards
};

struct ParticleVisual {
    Vec3 position;
    float size = 1;
    Color color;
};

struct ParticleHit {
    Vec3 point;                  // where the particle was stopped; the collide test may refine it
    const void* other = nullptr;  // what it hit, filled by the collide test
};

class ParticleSystem {
public:
    // Tests a particle's move; fills `hit` and returns true when it hits something.
    using CollideFn = std::function<bool(Vec3 prevPos, Vec3 pos, ParticleHit& hit)>;

    explicit ParticleSystem(ParticleSettings settings = {});
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Replaces the settings; a new maxParticles drops the live particles.
    void SetSettings(ParticleSettings settings);
    const ParticleSettings& Settings() const { return m_settings; }
    // For new particles only (the ice effect stretches its life to the freeze).
    void SetStartLifetime(float seconds);

    void SetTransform(Vec3 position, Quat rotation = Quat::Identity());
    Vec3 Position() const { return m_position; }
    Quat Rotation() const { return m_rotation; }

    // Starts emitting from the cycle's start; playing already keeps going.
    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    void Clear();
    // Emits at once, playing or not.
    void Emit(int count);
    // Inactive systems are not simulated or drawn; deactivating clears them silently.
    void SetActive(bool active);
    bool IsActive() const { return m_active; }

    bool IsPlaying() const { return m_playing; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_playing || m_count > 0; }
    int ParticleCount() const { return m_count; }
    float Time() const { return m_time; }

    void Simulate(float dt);
    std::span<const ParticleVisual> Visuals() const { return {m_visuals.data(), static_cast<size_t>(m_count)}; }

    // Once per Play, when emission is over and the last particle has died.
    void SetStoppedCallback(std::function<void()> onStopped) { m_onStopped = std::move(onStopped); }
    void SetCollision(CollideFn collide) { m_collide = std::move(collide); }
    void SetCollisionCallback(std::function<void(const ParticleHit&)> onCollision) {
        m_onCollision = std::move(onCollision);
    }

    // Every live system, in creation order.
    static const std::vector<ParticleSystem*>& All();
    static void SimulateAll(float dt);

private:
    struct Motion {
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
    };

    void EmitOne();
    void EmitBursts(float from, float to);
    void Remove(int index);
    void Refresh(int index);
    Color LifeColor(float t) const;

    ParticleSettings m_settings;
    Vec3 m_position;
    Quat m_rotation;
    std::vector<ParticleVisual> m_visuals;
    std::vector<Motion> m_motion;
    int m_count = 0;
    float m_time = 0;
    float m_emitDebt = 0;
    bool m_playing = false;
    bool m_active = true;
    bool m_notifyPending = false;  // played, not yet reported stopped
    std::function<void()> m_onStopped;
    CollideFn m_collide;
    std::function<void(const ParticleHit&)> m_onCollision;
};

}  // namespace wm

#pragma once
// CPU particles for effects: bursts, streams, projectiles that hit things. Particles
// live in world space (moving the emitter leaves them where they are) in arrays sized
// once from maxParticles, so a step never allocates. Shapes and lifetimes draw from
// wm::Random, so a seed replays the same effect.
//
// A ParticleSystem is a component: on a scene object it emits from the object's world
// pose, is simulated only while the object is active, and a deactivated object drops
// its particles silently (pooled effects come back clean). It also works detached
// (plain construction) with SetTransform; tests and tools use that.
//
// The engine simulates every busy system late in each frame (after LateUpdate), in
// creation order, in game time or, with `unscaledTime`, in real time. Idle ones (most
// of the pooled effects) cost nothing. The renderer draws ForEachLive's
// particles as camera-facing billboards.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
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
    // Particles test their moves against the world through the hook set with
    // ParticleSystem::SetWorldCollision (a per-system SetCollision wins over it).
    bool collideWithWorld = false;
    // A particle that hits something dies; otherwise it stops where it was.
    bool killOnCollision = true;
    // Simulated in real time, running while the game-time scale is 0 (pause screens).
    bool unscaledTime = false;
    // Plays whenever its object becomes active (pooled effects that play on show).
    bool playOnAwake = false;
    std::string material;  // the renderer's sprite for the billboards
    // Drawn by a UI widget in screen units (x right, z down) instead of as world billboards.
    bool onScreen = false;
};

struct ParticleVisual {
    Vec3 position;
    float size = 1;
    Color color;
};

class GameObject;

struct ParticleHit {
    Vec3 point;                       // where the particle was stopped; the collide test may refine it
    const void* other = nullptr;      // what it hit (a collider, say), filled by the collide test
    GameObject* gameObject = nullptr;  // the scene object it hit, when the test knows it
};

class ParticleSystem : public Component {
public:
    // Tests a particle's move; fills `hit` and returns true when it hits something.
    using CollideFn = std::function<bool(Vec3 prevPos, Vec3 pos, ParticleHit& hit)>;

    explicit ParticleSystem(ParticleSettings settings = {});
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Replaces the settings; a new maxParticles drops the live particles.
    void SetSettings(ParticleSettings settings);
    const ParticleSettings& Settings() const { return m_settings; }
    // For new particles only (the ice effect stretches its life to the freeze).
    void SetStartLifetime(float seconds);

    // Emitter pose of a detached system; on a scene object the transform wins.
    void SetTransform(Vec3 position, Quat rotation = Quat::Identity());
    Vec3 Position() const;
    Quat Rotation() const;

    // Starts emitting from the cycle's start; playing already keeps going.
    void Play();
    // Stops emitting; live particles run out their lives, or vanish with `clear`.
    // Either way the stopped callback follows on the next simulation step.
    void Stop(bool clear = false);
    void Clear();
    // Emits at once, playing or not.
    void Emit(int count);
    // Inactive systems are not simulated or drawn; deactivating clears them silently.
    void SetActive(bool active);
    // Not deactivated, and on a scene object: active and enabled there.
    bool IsActive() const;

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

    // Every system in existence, in creation order (inactive ones included).
    static const std::vector<ParticleSystem*>& All();
    // Each active system that has particles, with them, in creation order: what to draw.
    static void ForEachLive(const std::function<void(const ParticleSystem&, std::span<const ParticleVisual>)>& visit);
    // Steps every active system by the game or real delta as its settings say.
    static void SimulateAll(float gameDt, float realDt);
    static void SimulateAll(float dt) { SimulateAll(dt, dt); }
    // The world's move test for systems with collideWithWorld, set once by the app
    // (the physics module's segment cast). Null: nothing to hit.
    static void SetWorldCollision(CollideFn collide);
    // Makes the engine simulate the systems every frame; idempotent, and making a
    // system calls it.
    static void InstallEngineSystem();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Motion {
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
    };

    void EmitOne(Vec3 origin, Quat rotation);
    void EmitBursts(float from, float to);
    void Remove(int index);
    void Refresh(int index);
    Color LifeColor(float t) const;
    // Playing, holding particles or owing its stopped callback: what SimulateAll visits.
    bool Busy() const { return m_playing || m_count > 0 || m_notifyPending; }
    void MarkBusy();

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
    bool m_listedBusy = false;     // in the list SimulateAll walks
    uint64_t m_serial = 0;         // creation order
    std::function<void()> m_onStopped;
    CollideFn m_collide;
    std::function<void(const ParticleHit&)> m_onCollision;
};

}  // namespace wm

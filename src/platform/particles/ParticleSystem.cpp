/*
 * Simulates particle effects on the CPU and keeps the position, size and colour of each particle
 * ready for drawing. Play and Emit put a system on a shared busy list; once per frame SimulateAll
 * steps the listed systems in creation order and drops the idle ones. Within a step, living
 * particles age and move first, then new ones are emitted, then the stopped callback may fire. The
 * registry, busy list and world collision function are shared by all systems and have no locks, so
 * everything here must run on one thread.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace wm {
namespace {

std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// The systems that may have work, in creation order. A system joins on Play or Emit and
// leaves once a simulation step finds it idle.
struct BusyList {
    std::vector<ParticleSystem*> systems;
    // Starts at 1 so that the 0 with which SimulateAll begins its walk lies before every system.
    uint64_t nextSerial = 1;
    bool walking = false;
};

BusyList& BusySystems() {
    static BusyList busy;
    return busy;
}

ParticleSystem::CollideFn& WorldCollision() {
    static ParticleSystem::CollideFn collide;
    return collide;
}

// Takes the ends in either order. Equal ends draw no random number, so giving a fixed value a
// range also shifts the random results that follow.
float RangeOrFixed(float a, float b) { return a == b ? a : Random::Range(std::min(a, b), std::max(a, b)); }

// A vector too short to normalise, such as a sample at the very centre of a sphere, points up
// instead of giving a particle no direction.
Vec3 Direction3(Vec3 v) {
    const Vec3 n = v.Normalized();
    return n.SqrLength() > 0 ? n : Vec3::Up();
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings) : m_serial(BusySystems().nextSerial++) {
    InstallEngineSystem();
    SetSettings(std::move(settings));
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
    auto& busy = BusySystems().systems;
    if (m_listedBusy) busy.erase(std::remove(busy.begin(), busy.end(), this), busy.end());
}

// Inserts by serial to keep the list sorted, which the binary searches here and in SimulateAll
// depend on. With 2, 5 and 9 listed, 7 goes in before 9.
void ParticleSystem::MarkBusy() {
    if (m_listedBusy) return;
    m_listedBusy = true;
    auto& busy = BusySystems().systems;
    const auto at = std::upper_bound(busy.begin(), busy.end(), m_serial,
                                     [](uint64_t serial, const ParticleSystem* s) { return serial < s->m_serial; });
    busy.insert(at, this);
}

void ParticleSystem::SetSettings(ParticleSettings settings) {
    settings.maxParticles = std::max(0, settings.maxParticles);
    settings.duration = std::max(0.0f, settings.duration);
    // LifeColor needs the keys in rising time. The stable sort keeps keys of equal time in the
    // order given, which decides the colour after a hard switch.
    std::stable_sort(settings.colorOverLife.begin(), settings.colorOverLife.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    // A new particle limit drops all living particles; other changes apply to them in flight. The
    // empty test makes the first call allocate even when the limit equals the default.
    const bool resize = settings.maxParticles != m_settings.maxParticles || m_visuals.empty();
    m_settings = std::move(settings);
    if (resize) {
        m_visuals.assign(static_cast<size_t>(m_settings.maxParticles), ParticleVisual{});
        m_motion.assign(static_cast<size_t>(m_settings.maxParticles), Motion{});
        m_count = 0;
    }
}

void ParticleSystem::SetStartLifetime(float seconds) {
    m_settings.startLifetimeMin = m_settings.startLifetimeMax = std::max(0.0f, seconds);
}

void ParticleSystem::SetTransform(Vec3 position, Quat rotation) {
    m_position = position;
    m_rotation = rotation;
}

Vec3 ParticleSystem::Position() const { return gameObject() ? transform().Position() : m_position; }

Quat ParticleSystem::Rotation() const { return gameObject() ? transform().Rotation() : m_rotation; }

bool ParticleSystem::IsActive() const {
    if (!m_active) return false;
    return !gameObject() || (IsActiveAndEnabled() && !IsDestroyed());
}

void ParticleSystem::OnEnable() {
    if (m_settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A pooled effect goes back to its pool clean and silent.
    m_playing = false;
    m_notifyPending = false;
    m_count = 0;
}

// Does nothing while already playing. Particles left from an earlier run stay alive, and the
// stopped callback then waits for them too.
void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    m_emitDebt = 0;
    m_notifyPending = true;
    MarkBusy();
}

// Without `clear` the living particles finish their lives. Either way the stopped callback comes
// from a later Simulate, not from this call.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) m_count = 0;
}

void ParticleSystem::Clear() { m_count = 0; }

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not
// queued for later.
void ParticleSystem::Emit(int count) {
    if (count <= 0 || m_count >= m_settings.maxParticles) return;
    const Vec3 origin = Position();
    const Quat rotation = Rotation();
    for (int i = 0; i < count && m_count < m_settings.maxParticles; ++i) EmitOne(origin, rotation);
    MarkBusy();
}

// Switching off discards the run without a stopped callback, and switching on again does not
// resume it: Play must be called.
void ParticleSystem::SetActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    if (!active) {
        m_playing = false;
        m_notifyPending = false;
        m_count = 0;
    }
}

void ParticleSystem::EmitOne(Vec3 origin, Quat rotation) {
    const ParticleSettings& st = m_settings;
    Vec3 local;
    Vec3 dir = Vec3::Forward();
    switch (st.shape) {
        case EmitShape::Point:
            break;
        case EmitShape::Sphere: {
            const Vec3 p = Random::InsideUnitSphere();
            dir = Direction3(p);
            local = (st.emitFromEdge ? dir : p) * st.radius;
            break;
        }
        case EmitShape::Cone: {
            Vec2 c = Random::InsideUnitCircle();
            if (st.emitFromEdge) c = c.Normalized();
            // The tilt grows with distance from the axis: at 45 degrees the spread is 1, so a
            // particle on the rim leaves at 45 degrees and one halfway out at about 27. The clamp
            // keeps the tangent finite.
            const float spread = std::tan(std::clamp(st.angle, 0.0f, 89.0f) * kDeg2Rad);
            local = Vec3{c.x, c.y, 0} * st.radius;
            dir = Vec3{c.x * spread, c.y * spread, 1}.Normalized();
            break;
        }
        case EmitShape::Circle: {
            const float a = Random::Range(0.0f, 2.0f * kPi);
            // The square root spreads particles evenly over the disc: a draw of 0.25 gives half
            // the radius, and the inner half holds a quarter of the area.
            const float r = st.emitFromEdge ? st.radius : st.radius * std::sqrt(Random::Value());
            dir = Vec3{std::cos(a), 0, std::sin(a)};
            local = dir * r;
            break;
        }
    }
    // There is no bounds check here; Emit makes sure a slot is free before each call.
    const int i = m_count++;
    Motion& m = m_motion[static_cast<size_t>(i)];
    m.velocity = rotation * dir * RangeOrFixed(st.startSpeedMin, st.startSpeedMax);
    m.age = 0;
    m.lifetime = RangeOrFixed(st.startLifetimeMin, st.startLifetimeMax);
    m.startSize = RangeOrFixed(st.startSizeMin, st.startSizeMax);
    m_visuals[static_cast<size_t>(i)].position = origin + rotation * local;
    Refresh(i);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : m_settings.bursts) {
        // The start is included and the end is not, so a burst that falls exactly between two
        // steps fires once, in the later one.
        if (b.time >= from && b.time < to) Emit(b.count);
    }
}

// Fills the hole with the last particle, which is quick but does not keep the particles in order
// of age.
void ParticleSystem::Remove(int index) {
    const int last = --m_count;
    if (index == last) return;
    m_visuals[static_cast<size_t>(index)] = m_visuals[static_cast<size_t>(last)];
    m_motion[static_cast<size_t>(index)] = m_motion[static_cast<size_t>(last)];
}

// Multiplies the start colour by the key colour at t, a fraction of the lifetime. Times before the
// first key or after the last hold that key's colour. With keys at 0.2 and 0.8, t = 0.5 mixes them
// half and half.
Color ParticleSystem::LifeColor(float t) const {
    const auto& keys = m_settings.colorOverLife;
    const Color& base = m_settings.startColor;
    if (keys.empty()) return base;
    Color k = keys.front().color;
    if (t >= keys.back().time) {
        k = keys.back().color;
    } else {
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > kEpsilon ? (t - keys[i - 1].time) / span : 1.0f;
            k = t < keys[i - 1].time ? keys[i - 1].color : Color::Lerp(keys[i - 1].color, keys[i].color, u);
            break;
        }
    }
    return {base.r * k.r, base.g * k.g, base.b * k.b, base.a * k.a};
}

void ParticleSystem::Refresh(int index) {
    const Motion& m = m_motion[static_cast<size_t>(index)];
    ParticleVisual& v = m_visuals[static_cast<size_t>(index)];
    // A lifetime of about zero counts as fully aged, which avoids dividing by it.
    const float t = m.lifetime > kEpsilon ? Clamp01(m.age / m.lifetime) : 1.0f;
    v.size = m.startSize * LerpUnclamped(1.0f, m_settings.endSizeScale, t);
    v.color = LifeColor(t);
}

void ParticleSystem::Simulate(float dt) {
    if (!IsActive()) return;
    dt = std::max(0.0f, dt);
    const ParticleSettings& st = m_settings;
    // The system's own collision function takes precedence; the shared one is used only by systems
    // that ask for world collision.
    const CollideFn* collide = m_collide ? &m_collide : nullptr;
    if (!collide && st.collideWithWorld && WorldCollision()) collide = &WorldCollision();

    // Age and move what is alive; walk backwards so removal by swap stays simple.
    for (int i = m_count - 1; i >= 0; --i) {
        Motion& m = m_motion[static_cast<size_t>(i)];
        ParticleVisual& v = m_visuals[static_cast<size_t>(i)];
        m.age += dt;
        if (m.age >= m.lifetime) {
            // The particle swapped into this slot had a higher index and has been stepped already,
            // so none is missed or stepped twice.
            Remove(i);
            continue;
        }
        m.velocity += st.gravity * dt;
        const Vec3 prev = v.position;
        v.position += m.velocity * dt;
        if (collide) {
            ParticleHit hit;
            hit.point = v.position;
            if ((*collide)(prev, v.position, hit)) {
                if (m_onCollision) m_onCollision(hit);
                if (st.killOnCollision) {
                    Remove(i);
                    continue;
                }
                // Goes back to where the step began and loses its speed. Gravity acts again on the
                // next step, so a resting particle can hit, and report a hit, repeatedly.
                v.position = prev;
                m.velocity = Vec3::Zero();
            }
        }
        Refresh(i);
    }

    if (m_playing && dt > 0) {
        const float from = m_time;
        float to = m_time + dt;
        float emitting = dt;
        if (st.loop && st.duration > 0) {
            // Every cycle crossed fires its bursts again.
            float cursor = from;
            // With a duration of 1, a step from 0.9 to 1.2 fires the bursts in 0.9 to 1, then
            // those in 0 to 0.2, and the clock ends at 0.2.
            while (to >= st.duration) {
                EmitBursts(cursor, st.duration);
                to -= st.duration;
                cursor = 0;
            }
            EmitBursts(cursor, to);
            m_time = to;
        } else {
            const float end = std::min(to, st.duration);
            // Only the time left in the run emits: a step of 0.3 starting at 0.9 of a 1 second run
            // counts as 0.1.
            emitting = std::max(0.0f, end - from);
            // The small extension lets a burst set exactly at the duration fire, which the
            // excluded end would otherwise prevent.
            EmitBursts(from, to >= st.duration ? st.duration + kEpsilon : to);
            m_time = end;
            if (to >= st.duration) m_playing = false;
        }
        // Carries the fraction over between steps. A rate of 10 with steps of 0.25 owes 2.5, so it
        // emits 2, keeps 0.5, and emits 3 the next time.
        m_emitDebt += st.emissionRate * emitting;
        const int stream = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(stream);
        Emit(stream);
    } else if (m_playing && st.duration <= 0 && !st.loop) {
        m_playing = false;
    }

    if (m_notifyPending && !m_playing && m_count == 0) {
        // Cleared before the call, so a callback that plays the effect again can arm its own
        // notification.
        m_notifyPending = false;
        if (m_onStopped) m_onStopped();
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::ForEachLive(
    const std::function<void(const ParticleSystem&, std::span<const ParticleVisual>)>& visit) {
    // Every system holding particles is on the busy list, in creation order.
    const auto& busy = BusySystems().systems;
    for (size_t i = 0; i < busy.size(); ++i) {
        const ParticleSystem* system = busy[i];
        if (system->m_count > 0 && system->IsActive()) visit(*system, system->Visuals());
    }
}

void ParticleSystem::SimulateAll(float gameDt, float realDt) {
    BusyList& list = BusySystems();
    // A stopped callback may play another effect that calls SimulateAll; never nest.
    if (list.walking) return;
    list.walking = true;
    auto& busy = list.systems;
    // Callbacks may create, destroy or play systems as the walk goes: it goes by creation
    // order, so a system played by an earlier one's callback is stepped in this pass, and
    // one made during the pass waits for the next.
    const uint64_t madeBefore = list.nextSerial;
    uint64_t last = 0;
    for (;;) {
        // Searches afresh on each turn because callbacks can insert into or erase from the list,
        // which would invalidate a kept iterator. After serial 3 it takes the next higher one,
        // even if that was only just added; a lower one waits for the next pass.
        const auto next = std::upper_bound(busy.begin(), busy.end(), last,
                                           [](uint64_t serial, const ParticleSystem* s) { return serial < s->m_serial; });
        if (next == busy.end() || (*next)->m_serial >= madeBefore) break;
        ParticleSystem* system = *next;
        last = system->m_serial;
        system->Simulate(system->m_settings.unscaledTime ? realDt : gameDt);
    }
    // Idle systems leave only after the walk, and the flag is cleared along with the entry so that
    // MarkBusy can list them again.
    busy.erase(std::remove_if(busy.begin(), busy.end(),
                              [](ParticleSystem* s) {
                                  if (s->Busy()) return false;
                                  s->m_listedBusy = false;
                                  return true;
                              }),
               busy.end());
    list.walking = false;
}

void ParticleSystem::SetWorldCollision(CollideFn collide) { WorldCollision() = std::move(collide); }

void ParticleSystem::InstallEngineSystem() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Running after late update, new particles start from where their objects ended up this frame.
    Engine::AddSystem(EnginePhase::AfterLateUpdate,
                      [](float gameDt) { SimulateAll(gameDt, Time::UnscaledDeltaTime()); });
}

}  // namespace wm

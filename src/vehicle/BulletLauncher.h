#pragma once
// A launcher that shoots particle projectiles on a timer (and a line effect with them when
// asked) and pushes back whatever its projectiles hit while knock-back is on.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class ParticleSystem;
struct ParticleHit;
enum class ProjectileType : int32_t;

class BulletLauncher : public Component {
public:
    ParticleSystem* bulletParticle = nullptr;
    ParticleSystem* LineParticle = nullptr;
    float fireTime = 0.3f;
    float knockbackPower = 5;
    bool isKnockback = false;
    bool isStop = false;
    bool isLine = false;

    // Knockback switches the push, Line the line effect; other types are ignored.
    void SetSkill(ProjectileType pType, bool active);
    // The push on one object a projectile hit.
    void Knockback(const ParticleHit& hit);
    // How many fire loop rounds have emitted since the launcher started.
    int ShotCount() const { return m_shots; }

protected:
    void Start() override;

private:
    Routine FireLoop();
    int m_shots = 0;
};

}  // namespace wm

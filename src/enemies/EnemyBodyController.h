#pragma once
// One visible body of a zombie. Several sit under each enemy object, one active at a
// time; the active one plays the hit flash, the burn and ice looks, the death burst and
// the attack pose, and delivers the attack. The plain body does not attack: NormalEnemy
// strikes, RangeEnemy throws.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class CarBody;
class EnemyController;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
struct EnemyStatInfo;

class EnemyBodyController : public Component {
public:
    MeshRenderer* bodyRenderer = nullptr;
    // Stands in for the animator's "Attack" bool: the body leans into a swing while set.
    bool animAttack = false;
    Transform* headPosition = nullptr;
    GameObject* FireParticle = nullptr;
    ParticleSystem* FreezeParticle = nullptr;
    ParticleSystem* ExplosionParticle = nullptr;
    float damage = 0;
    // Footprint and height of the figure: the enemy's hit triggers, shadow and agent fit it.
    float hitRadius = 0.6f;
    float bodyHeight = 1.8f;

    // The body's colour at rest: white, or the ice tint while frozen.
    Color RestColor() const { return m_frozen ? m_iceTint : Color::White(); }
    void SetIceTint(Color tint) { m_iceTint = tint; }

    virtual void Attack(EnemyController* enemyController, CarBody* car, const EnemyStatInfo& statInfo, float range);

    void Init(float damage_);
    // The hit flash: `color` at once, back to the rest colour over 0.1 s.
    void SetMaterial(Color color);
    void EnemyDead();
    void SetBodyFire(bool active);
    void SetBodyFreeze(bool active, float time);
    Vec3 ReturnHeadPos() const;
    void SetEnemyAttack(bool active);

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint(Color color);

    Color m_iceTint{0.55f, 0.8f, 1.0f, 1.0f};
    bool m_frozen = false;
    float m_swing = 0;  // phase of the attack pose
};

}  // namespace wm

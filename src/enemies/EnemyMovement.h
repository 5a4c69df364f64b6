#pragma once
// Chases the enemy's target on the navigation surface, turns the enemy to face it,
// stops and resumes on request and performs knock-backs. One movement routine runs at
// a time: starting it again restarts it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavPath.h"

namespace wm {

class NavMeshAgent;
class Rigidbody;

class EnemyMovement : public Component {
public:
    static constexpr float kReplanInterval = 0.2f;
    static constexpr float kJumpRadius = 10;
    static constexpr float kKnockbackImpulse = 20;
    static constexpr float kKnockbackTime = 0.5f;
    // Re-plans of a horde are spread over this many slots of the interval.
    static constexpr int kReplanSlots = 8;
    static constexpr size_t kPathReserve = 128;

    NavMeshAgent* agent = nullptr;
    Transform* player = nullptr;
    Rigidbody* rig = nullptr;
    bool isStop = false;
    float extraRotationSpeed = 5;
    bool isKnockbacking = false;
    NavPath path;
    // How far behind the enemy a knock-back is checked for ground to land on.
    float knockbackProbe = 3;

    void Init(float speed);
    void SetTarget(Transform* target);
    void SetStop(bool active);
    void Knockback();

    bool IsMoving() const { return IsRoutineRunning(m_movement); }
    // Partial paths that made the enemy jump since it was last re-initialised.
    int JumpCount() const { return m_jumps; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartMovement();
    void StopMovement();
    void SetAgentEnabled(bool enabled);
    bool TargetAlive() const;
    Routine Movement();
    float ReplanWait();
    Routine KnockbackRoutine();
    // Whether there is ground to be pushed onto behind the enemy.
    bool KnockbackLandsOnSurface() const;

    Ref<GameObject> m_targetObject;
    RoutineHandle m_movement = 0;
    int m_jumps = 0;
    bool m_staggered = false;  // the next wait is the first of this chase
};

}  // namespace wm

#pragma once
// One rival car: drives itself on the navigation surface, backing away from the nearest
// zombie while its AutoAttack shoots it, wandering when none is in range; takes zombie
// hits through the CarBody of the model it shows; explodes and leaves the run when its
// hit points run out. Its stats are drawn per run from an AI record and scaled by the
// stats of the car the player drives, so a stronger car brings stronger rivals.
//
// Life: inactive between runs -> Init and active -> dead (flung up, 3 s) -> inactive.
// AIController starts and stops it with the run.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "world/LivingEntity.h"

namespace wm {

class AutoAttack;
class CarBody;
class CarHealth;
class CarParticle;
class Collider;
class NavMeshAgent;
class OverlayHealthBar;
class Rigidbody;
class Transform;
class Weapon;
struct AIInfo;

class LivingAI : public LivingEntity {
public:
    static constexpr float kSearchInterval = 0.5f;
    static constexpr float kBodyRemoveDelay = 3.0f;
    static constexpr float kFleeDistance = 5.0f;
    static constexpr float kArriveDistance = 0.2f;
    static constexpr float kDeathImpulse = 1000.0f;
    static constexpr const char* kFindTargetCall = "FindTarget";
    static constexpr const char* kBodyDeInitCall = "BodyDeInit";

    NavMeshAgent* navAgent = nullptr;
    float range = 20;
    uint32_t enemyLayer = 0;
    CarHealth* carHealth = nullptr;
    float Hp = 100;
    std::vector<CarBody*> carBodys;
    Weapon* weapon = nullptr;
    Rigidbody* m_rigidbody = nullptr;
    CarParticle* Explosion = nullptr;
    // The name and health bar floating over the car.
    OverlayHealthBar* healthBar = nullptr;
    float curHp = 0;
    bool isdead = false;
    std::array<Collider*, 20> enemyCols{};
    Transform* shortestZombie = nullptr;
    uint32_t rigConstraints = 0;
    int32_t targetRetries = 10;
    float wanderRate = 2;
    float minWanderDistance = 30;
    float maxWanderDistance = 30;
    std::shared_ptr<const AIInfo> aiInfo;
    float m_Speed = 0;
    // The gunner next to the weapon; started on the shown body's turret.
    AutoAttack* autoAttack = nullptr;

    // Prepares the car for this run with `record` (null: one drawn from the AI table);
    // false (logged) when there is no AI record, and the car should stay out of the run.
    bool Init(std::shared_ptr<const AIInfo> record = nullptr);
    void SetBody(const std::string& key);
    void Hurt(float damage) override;
    void SpeedUp(float rate) override;
    void Dead();
    void BodyDeInit();
    void DeInit();

    void FindTarget();
    Transform* FindZombie();
    // The point kFleeDistance from the car straight away from `target`, on the ground plane.
    Vec3 Target(const Transform& target) const;
    bool SetDestination(Vec3 destination);
    bool TrySetTarget();
    bool SamplePosition(Vec3 position) const;
    bool HasArrived() const;

    // The record's name: what the scoreboard shows and the weapon's kill tag.
    const std::string& DisplayName() const;
    bool IsAlive() const;
    // Hit points as a fraction of the maximum, 0..1.
    float HpRate() const;
    CarBody* ShownBody() const { return m_shownBody; }

private:
    CarBody* m_shownBody = nullptr;
    bool m_constraintsKept = false;
};

}  // namespace wm

#pragma once
// One zombie in a run: chases its target through EnemyMovement, searches for cars in
// reach on a repeating timer and lets its active body attack, takes damage, burns,
// freezes, is stunned, and dies. On death it announces the kill with the killer's kill
// tag, pays the player's rewards and hands itself back to the spawner a second later.
// The same component shows a display-only figure when only SetObjectUI is called.
//
// Every pending named call (search, hand-back) is cancelled when the object is
// deactivated (returned to its pool) or re-initialised, so a reused zombie never
// hears its previous life.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class Collider;
class EnemyBodyController;
class EnemyController;
class EnemyMovement;
class GameObject;
class GoodsParticle;
class ParticleSystem;
class Transform;
struct EnemyInfo;
struct EnemyStatInfo;
struct StageInfo;

using EnemyConCallBack = std::function<void(EnemyController*)>;

class EnemyController : public Component {
public:
    static constexpr float kDeathDelay = 1.0f;
    static constexpr float kSearchHeight = 2.0f;
    // Intervals read from data never go below this, so a zero cannot freeze the game.
    static constexpr float kMinInterval = 0.1f;
    static constexpr const char* kNoBodyMessage = "맞는 Body가 없음";

    // Attached by the boss marker overlay; hidden on death.
    GameObject* Arrow = nullptr;
    GameObject* HpBar = nullptr;
    std::shared_ptr<const EnemyStatInfo> statInfo;
    std::shared_ptr<const StageInfo> stageInfo;
    std::shared_ptr<const EnemyInfo> enemyInfo;
    float curHp = 0;
    float maxHp = 0;
    float range = 1;
    EnemyMovement* enemyMovement = nullptr;
    std::vector<EnemyBodyController*> bodyControllers;
    uint32_t layerMask = 0;
    Collider* triggerCol = nullptr;
    ParticleSystem* hurtParticle = nullptr;
    GoodsParticle* goodsParticle = nullptr;
    GameObject* StunParticle = nullptr;
    GameObject* Shadow = nullptr;
    EnemyBodyController* bodyController = nullptr;
    EnemyConCallBack removeCallback;
    Transform* targetTrans = nullptr;
    Transform* playerTrans = nullptr;
    bool isdead = false;
    bool isBoss = false;
    int32_t enemyId = 0;
    std::array<Collider*, 2> cols{};
    bool isStuning = false;
    float fireActiveTime = 0;
    bool isFreeze = false;

    const EnemyStatInfo* StatInfo() const { return statInfo.get(); }
    bool IsDead() const { return isdead; }
    int32_t ID() const { return enemyId; }
    bool IsBoss() const { return isBoss; }

    // False (logged) when the stat record or its enemy record is missing: nothing starts.
    bool Init(int32_t id, std::shared_ptr<const EnemyStatInfo> info, EnemyConCallBack removeCallback_,
              std::shared_ptr<const StageInfo> stage, bool boss);
    void SetObjectUI(const EnemyStatInfo& info);
    void SetBody(std::string_view bodyName);
    void SetPlayerTrans(Transform* target) { playerTrans = target; }
    void SetTarget(Transform* target);
    void SetSearchEnemyActive(bool active);
    void SearchEnemy();
    void Hurt(float damage, std::string_view killTag);
    void Stun(float stunTime);
    void EnemyFire(float damage, std::string_view killTag, float lifeTime, float time);
    void EnemyFreeze(float time);
    void ShowFloatingText(float damage);
    void Dead(std::string_view killTag);
    void LateDead();
    float GetHpFillAmount() const;

    float SpawnHp() const;
    float BodyDamage() const;
    bool IsSearching() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Routine StunRoutine(float stunTime);
    Routine BurnRoutine(float damage, std::string killTag, float time);
    Routine FreezeRoutine(float time);
    bool IsBossType() const;
    // Sizes the hit triggers, the shadow and the agent to the active body.
    void FitToBody();
    void PayRewards();

    RoutineHandle m_stun = 0;
};

}  // namespace wm

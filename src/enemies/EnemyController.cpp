/*
 * Carries one zombie from Init to its hand-back. Init loads the records, picks the body and starts
 * a repeating search; each SearchEnemy pass chooses a target and lets the active body attack a car
 * in reach. Direct hits and burn ticks both go through Hurt, which leads to Dead once health runs
 * out, and Dead schedules LateDead to call removeCallback. Stun, freeze and death share two
 * switches with Init, the search timer and the movement stop, so a change to one of them has to be
 * checked against the others. Without a stat record, Hurt and SearchEnemy do nothing.
 */
#include "enemies/EnemyController.h"

#include <algorithm>
#include <cstdio>

#include "core/EventManager.h"
#include "core/Layers.h"
#include "data/TableManager.h"
#include "enemies/EnemyBodyController.h"
#include "enemies/EnemyMovement.h"
#include "enemies/GoodsParticle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "presentation/SoundManager.h"
#include "world/CarBody.h"

namespace wm {

namespace {

// Timers are started, cancelled and queried by these names, so every use has to go through the
// same constant.
constexpr const char* kSearchCall = "SearchEnemy";
constexpr const char* kLateDeadCall = "LateDead";
// Serves twice: as the collider tag SearchEnemy accepts and as the kill tag that earns rewards.
constexpr const char* kPlayerTag = "Player";

void Show(GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

std::string DecimalText(float value) {
    char buf[32];
    // %g drops trailing zeros: 3.0 becomes "3" and 12.5 stays "12.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

}  // namespace

void EnemyController::Awake() {
    if (!enemyMovement) enemyMovement = GetComponent<EnemyMovement>();
}

void EnemyController::OnDisable() {
    // Back in the pool: a hand-back or search still pending belongs to the life that ended.
    CancelInvoke();
}

float EnemyController::SpawnHp() const {
    if (!statInfo) return 0;
    // Without a stage the factor is 1, which leaves the table's value unscaled by any stage.
    return statInfo->GetSpawnHp(stageInfo ? stageInfo->hpFactor : 1.0f);
}

float EnemyController::BodyDamage() const {
    if (!statInfo) return 0;
    return statInfo->GetSpawnAttackDamage(stageInfo ? stageInfo->atkDmgFactor : 1.0f);
}

// Comes from the enemy table and drives the hp bar events. It is separate from isBoss, which the
// caller of Init passes and which drives INGAME_BOSSHPCHANGE.
bool EnemyController::IsBossType() const { return enemyInfo && enemyInfo->enemyType == EnemyType::Boss; }

bool EnemyController::IsSearching() const { return IsInvoking(kSearchCall); }

bool EnemyController::Init(int32_t id, std::shared_ptr<const EnemyStatInfo> info, EnemyConCallBack removeCallback_,
                           std::shared_ptr<const StageInfo> stage, bool boss) {
    // Done before the checks below, so even a failed Init leaves no routine or timer of the
    // previous life running.
    StopAllRoutines();
    CancelInvoke();
    m_stun = 0;
    if (!info) {
        Log::Error("EnemyController.Init: no stat record for enemy " + std::to_string(id));
        return false;
    }
    const EnemyInfoTable& enemies = TableManager::EnemyInfoTable();
    if (!enemies.IsExist(info->enemyKey)) {
        Log::Error("EnemyController.Init: EnemyStatTable row \"" + info->id + "\" names enemyKey \"" +
                   info->enemyKey + "\" that EnemyTable lacks");
        return false;
    }
    // The records have to be in place before SetBody, which works out the body's damage from them.
    statInfo = std::move(info);
    stageInfo = std::move(stage);
    enemyId = id;
    enemyInfo = enemies.GetInfo(statInfo->enemyKey);
    removeCallback = std::move(removeCallback_);
    isBoss = boss;

    // Every body is reset, not just the one about to be shown, because a reused zombie may have
    // worn a different one before.
    for (EnemyBodyController* body : bodyControllers) {
        body->gameObject()->SetActive(false);
        body->SetBodyFire(false);
        body->SetBodyFreeze(false, 0);
    }
    SetBody(enemyInfo->bodyPrefab);
    if (enemyMovement) enemyMovement->Init(enemyInfo->speed);

    isdead = false;
    isStuning = false;
    isFreeze = false;
    fireActiveTime = 0;
    // The last life may have ended while stunned or frozen, with the movement still held.
    if (enemyMovement) enemyMovement->SetStop(false);
    Show(Shadow, true);
    Show(StunParticle, false);

    curHp = maxHp = SpawnHp();
    range = enemyInfo->attackRange;
    if (IsBossType()) {
        // The bar is announced before its fill is sent, both under the same enemyId.
        EventManager::emit(EVENT_TYPE::INGAME_ACTIVEHPBAR, this, HpBarData(enemyId, true, &transform()));
        EventManager::emit(EVENT_TYPE::INGAME_SETHPBAR, this, IntFloatPair(enemyId, FillOf(curHp, SpawnHp())));
    }
    SetSearchEnemyActive(true);
    if (isBoss) {
        EventManager::emit(EVENT_TYPE::INGAME_BOSSHPCHANGE, this, FloatPair(std::max(curHp, 0.0f), SpawnHp()));
    }
    return true;
}

// Touches neither the records nor the timers: a figure that never went through Init has no
// statInfo, so it cannot be hurt and does not search.
void EnemyController::SetObjectUI(const EnemyStatInfo& info) {
    const EnemyInfoTable& enemies = TableManager::EnemyInfoTable();
    if (!enemies.IsExist(info.enemyKey)) {
        Log::Error("EnemyController.SetObjectUI: EnemyTable has no \"" + info.enemyKey + "\"");
        return;
    }
    for (EnemyBodyController* body : bodyControllers) {
        body->gameObject()->SetActive(false);
        body->SetBodyFire(false);
        body->SetBodyFreeze(false, 0);
    }
    SetBody(enemies.GetInfo(info.enemyKey)->bodyPrefab);
}

void EnemyController::SetBody(std::string_view bodyName) {
    bool matched = false;
    for (EnemyBodyController* body : bodyControllers) {
        body->gameObject()->SetActive(false);
        if (body->gameObject()->Name() != bodyName) continue;
        body->gameObject()->SetActive(true);
        bodyController = body;
        body->transform().SetLocalPosition(Vec3::Zero());
        // A display figure has no stat record and keeps the damage its body already holds.
        if (statInfo) body->damage = BodyDamage();
        body->Init(body->damage);
        matched = true;
    }
    // An unknown name still shows something: the first body stands in, with a warning.
    if (!matched && !bodyControllers.empty()) {
        Log::Warning(kNoBodyMessage);
        bodyController = bodyControllers.front();
        bodyController->gameObject()->SetActive(true);
    }
    FitToBody();
}

void EnemyController::FitToBody() {
    if (!bodyController) return;
    const float radius = bodyController->hitRadius;
    // A capsule cannot be shorter than its two round ends: radius 1.4 with height 1.8 gives 2.8.
    const float height = std::max(bodyController->bodyHeight, 2 * radius);
    // A plain walk: GetComponents would build a list on every spawn from the pool.
    for (const auto& owned : gameObject()->Components()) {
        auto* c = dynamic_cast<CapsuleCollider*>(owned.get());
        // Colliders that already fit are skipped, so respawning with the same body writes nothing
        // to them.
        if (!c || c->IsDestroyed() || (c->Radius() == radius && c->Height() == height)) continue;
        c->SetRadius(radius);
        c->SetHeight(height);
        // Half the height puts the capsule's foot at the object's origin: height 1.8 is centred at
        // 0.9.
        c->SetCenter({0, height * 0.5f, 0});
    }
    if (Shadow) Shadow->transform().SetLocalScale(Vec3{1.4f, 1, 1.4f} * radius);
    // The offset is measured from the enemy itself, so it is right only for a head marker directly
    // below it. A body 1.8 high puts the marker at 2.2.
    if (Transform* head = bodyController->headPosition; head && head->Parent() == &transform())
        head->SetLocalPosition({0, bodyController->bodyHeight + 0.4f, 0});
    if (auto* agent = GetComponent<NavMeshAgent>()) agent->SetRadius(radius);
}

// Keeps the movement's target and targetTrans in step; SearchEnemy decides by the latter.
void EnemyController::SetTarget(Transform* target) {
    if (enemyMovement) enemyMovement->SetTarget(target);
    targetTrans = target;
}

void EnemyController::SetSearchEnemyActive(bool active) {
    // One timer at most: enabling it again (a freeze ending during a stun, then the
    // stun ending) restarts it instead of doubling the attack rate.
    CancelInvoke(kSearchCall);
    // The cancel above has already run, so passing false is all it takes to stop searching.
    if (!active || !enemyInfo) return;
    // attackSpeed is the number of seconds between searches, so a larger value attacks less often;
    // 0 becomes 0.1.
    const float interval = std::max(enemyInfo->attackSpeed, kMinInterval);
    InvokeRepeating(kSearchCall, 0, interval, [this] { SearchEnemy(); });
}

void EnemyController::SearchEnemy() {
    if (!statInfo) return;
    // The timer switches itself off here if it fires after death or while the object is inactive.
    if (isdead || !gameObject()->ActiveInHierarchy()) {
        SetSearchEnemyActive(false);
        return;
    }
    // A freeze that ends during a stun turns the timer back on; this check still holds the attack
    // until the stun is over.
    if (isStuning) return;
    // The centre is raised by kSearchHeight: with range 1 the sphere spans heights 1 to 3 above
    // the origin. cols has two slots, so one pass looks at two colliders at most.
    const int found = Physics::OverlapSphere(transform().Position() + Vec3{0, kSearchHeight, 0}, range, cols, layerMask);
    const auto inactive = [](const Transform* t) { return !t || !t->gameObject()->ActiveInHierarchy(); };
    // A rival that is gone, or no target at all, sends the zombie back to the player. A null
    // counts as inactive.
    if (targetTrans != playerTrans && inactive(targetTrans)) SetTarget(playerTrans);

    CarBody* candidate = nullptr;
    for (int i = 0; i < found; ++i) {
        candidate = nullptr;
        Collider* col = cols[static_cast<size_t>(i)];
        if (!col->CompareTag(kPlayerTag)) continue;
        Transform* chase = &col->transform();
        if (targetTrans != playerTrans && inactive(targetTrans)) {
            Log::Info("target is disactive");
            chase = playerTrans;
        }
        SetTarget(chase);
        candidate = col->GetComponent<CarBody>();
    }
    if (!bodyController) return;
    if (candidate) {
        bodyController->SetEnemyAttack(true);
        bodyController->Attack(this, candidate, *statInfo, range);
    } else {
        bodyController->SetEnemyAttack(false);
    }
}

void EnemyController::Hurt(float damage, std::string_view killTag) {
    if (!statInfo) return;  // a display-only figure
    // A dead zombie can still be hit until it is handed back, for example by a burn tick; health
    // keeps falling, but Dead returns at once.
    curHp -= damage;
    if (killTag == kPlayerTag) SoundManager::PlaySfx(SoundType::In_Zombie_Hit);
    if (isBoss) {
        EventManager::emit(EVENT_TYPE::INGAME_BOSSHPCHANGE, this, FloatPair(std::max(curHp, 0.0f), SpawnHp()));
    }
    ShowFloatingText(damage);
    // Less than one whole point counts as dead: 10 health minus 9.5 damage leaves 0.5 and kills.
    if (curHp < 1) {
        Dead(killTag);
        return;
    }
    if (hurtParticle) {
        hurtParticle->gameObject()->SetActive(true);
        hurtParticle->Play();
    }
    if (bodyController) bodyController->SetMaterial(Color::Red());
}

// Shows no number: it refreshes the hp bar of a boss-type enemy and ignores the damage passed in.
// The number for a burn tick is sent by BurnRoutine.
void EnemyController::ShowFloatingText(float) {
    if (!IsBossType()) return;
    EventManager::emit(EVENT_TYPE::INGAME_SETHPBAR, this, IntFloatPair(enemyId, FillOf(curHp, SpawnHp())));
}

void EnemyController::Dead(std::string_view killTag) {
    if (isdead) return;
    // Set before the first event, so a listener that hurts this zombie again cannot trigger a
    // second death or a second payout.
    isdead = true;
    EventManager::emit(EVENT_TYPE::INGAME_KILLENEMY, this, std::string(killTag));

    // A stun left running would wake later and turn the search back on.
    StopRoutine(m_stun);
    m_stun = 0;
    Show(Shadow, false);
    isStuning = false;
    if (enemyMovement) enemyMovement->SetStop(false);
    Show(StunParticle, false);

    if (IsBossType()) EventManager::emit(EVENT_TYPE::INGAME_ACTIVEHPBAR, this, HpBarData(enemyId, false, nullptr));
    if (bodyController) bodyController->EnemyDead();
    // Experience is announced whoever made the kill, while rewards need the player's tag. The
    // payload is a plain pointer to a record that statInfo owns, so it does not keep the record
    // alive.
    EventManager::emit(EVENT_TYPE::INGAME_ADDEXP, this, statInfo.get());
    if (killTag == kPlayerTag) PayRewards();

    SetSearchEnemyActive(false);
    if (enemyMovement) enemyMovement->SetTarget(nullptr);
    Show(HpBar, false);
    Show(Arrow, false);
    // The delay leaves time for the death burst, since the hand-back may remove the object.
    // Deactivating it earlier cancels this call through OnDisable.
    Invoke(kLateDeadCall, kDeathDelay, [this] { LateDead(); });
}

void EnemyController::PayRewards() {
    const EnemyRewardInfoTable& rewards = TableManager::EnemyRewardInfoTable();
    if (!rewards.IsExist(statInfo->rewardKey)) {
        Log::Error("EnemyController: EnemyStatTable row \"" + statInfo->id + "\" names rewardKey \"" +
                   statInfo->rewardKey + "\" that EnemyRewardTable lacks; no reward paid");
        return;
    }
    const auto reward = rewards.GetInfo(statInfo->rewardKey);
    const int roll = Random::Range(0, 100);
    // The roll runs from 0 to 99, so diaPer is a percentage: 10 pays on rolls 0 to 9, 0 never pays
    // and 100 always does.
    if (roll < reward->diaPer) {
        if (goodsParticle) goodsParticle->GoodParticleEmit(3, UnitType::Dia);
        EventManager::emit(EVENT_TYPE::INGAME_ADDDIA, this, static_cast<int>(reward->dia));
        SoundManager::PlaySfx(SoundType::Dia_Drop);
    }
    // Gold is paid whether or not diamonds dropped. The 3 goes only to the particle effect; the
    // amount comes from the reward row.
    if (goodsParticle) goodsParticle->GoodParticleEmit(3, UnitType::Gold);
    SoundManager::PlaySfx(SoundType::Gold_Drop);
    EventManager::emit(EVENT_TYPE::INGAME_ADDGOLD, this, static_cast<int>(reward->gold));
}

void EnemyController::LateDead() {
    if (removeCallback) removeCallback(this);
}

float EnemyController::GetHpFillAmount() const { return FillOf(curHp, maxHp); }

void EnemyController::Stun(float stunTime) {
    if (!gameObject()->ActiveInHierarchy()) return;
    // A new stun replaces the running one instead of adding to it: 2 s applied again after 1 s
    // ends 3 s after the first hit.
    StopRoutine(m_stun);
    m_stun = StartRoutine(StunRoutine(stunTime));
}

Routine EnemyController::StunRoutine(float stunTime) {
    isStuning = true;
    SetSearchEnemyActive(false);
    if (StunParticle) {
        if (bodyController) StunParticle->transform().SetPosition(bodyController->ReturnHeadPos());
        StunParticle->SetActive(true);
    }
    if (enemyMovement) enemyMovement->SetStop(true);
    co_await Wait::Seconds(stunTime);
    isStuning = false;
    if (enemyMovement) enemyMovement->SetStop(false);
    SetSearchEnemyActive(true);
    Show(StunParticle, false);
    // The routine is finished, so its handle is forgotten and a later Stun or Dead does not try to
    // stop it.
    m_stun = 0;
}

void EnemyController::EnemyFire(float damage, std::string_view killTag, float lifeTime, float time) {
    if (!gameObject()->ActiveInHierarchy()) return;
    if (bodyController) bodyController->SetBodyFire(true);
    fireActiveTime = lifeTime;
    // The tag is copied into a string because the routine outlives this call and a view could
    // dangle. The floor on the interval makes each tick use up some burn time, so the loop ends.
    StartRoutine(BurnRoutine(damage, std::string(killTag), std::max(time, kMinInterval)));
}

Routine EnemyController::BurnRoutine(float damage, std::string killTag, float time) {
    // The wait comes first, so nothing burns at the moment of ignition. A single burn of 2.5 s at
    // 1 s intervals ticks three times, leaving 1.5, 0.5 and then -0.5.
    while (fireActiveTime > 0) {
        co_await Wait::Seconds(time);
        Hurt(damage, killTag);
        EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                           FloatingDamageData(FloatingType::Damage, transform().Position(), DecimalText(damage),
                                              Color::Red(), 40));
        fireActiveTime -= time;
    }
    if (bodyController) bodyController->SetBodyFire(false);
}

void EnemyController::EnemyFreeze(float time) {
    if (!gameObject()->ActiveInHierarchy()) return;
    isFreeze = true;
    // Clearing the ice look first lets a repeated freeze start its effect afresh.
    if (bodyController) bodyController->SetBodyFreeze(false, 0);
    StartRoutine(FreezeRoutine(time));
}

Routine EnemyController::FreezeRoutine(float time) {
    // The hold time is also the ice particles' lifetime, so the look lasts as long as the freeze.
    if (bodyController) bodyController->SetBodyFreeze(true, time);
    if (enemyMovement) enemyMovement->SetStop(true);
    SetSearchEnemyActive(false);
    co_await Wait::Seconds(time);
    if (enemyMovement) enemyMovement->SetStop(false);
    isFreeze = false;
    SetSearchEnemyActive(true);
    // The ice look goes with the hold it stood for.
    if (bodyController) bodyController->SetBodyFreeze(false, 0);
}

}  // namespace wm

/*
 * Supplies fire point controllers with bullets from a pool and takes them back. SkillInit binds
 * the weapon and builds the pool, and Fire hands each controller a batch whose bullets PopBullet
 * has fitted with the weapon's current traits. A bullet calls back into this object when it hits,
 * splits, knocks back or ends its flight. activeList holds the bullets in flight, and m_made the
 * objects to destroy at the end.
 */
#include "skills/BulletItem.h"

#include <algorithm>

#include "data/SkillInfo.h"
#include "enemies/EnemyMovement.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "skills/Bullet.h"
#include "skills/FirePoints.h"
#include "skills/Weapon.h"

namespace wm {

void BulletItem::SkillInit(Weapon* weaponToUse) {
    weapon = weaponToUse;
    // Copied here, so a change of the weapon's split flag reaches new bullets only after another
    // SkillInit; the other traits are read from the weapon at each pop.
    isSplit = weapon && weapon->isSplit;
    if (weapon && skillName == "Line") weapon->isDefaultFire = false;
    Init();
    // A repeated call refreshes the weapon and split flag but keeps the existing pool, and a
    // missing template is not looked up again.
    if (bulletPool || m_templateMissing) return;
    if (!Templates::Exists(bulletTemplate)) {
        // Logged once: the skill then fires nothing rather than failing every volley.
        m_templateMissing = true;
        Log::Error("BulletItem \"" + skillName + "\": no bullet template \"" + bulletTemplate + "\"");
        return;
    }
    bulletPool = std::make_unique<ObjectPool<Bullet*>>(kPoolBatch, [this] { return MakeBullet(); });
}

void BulletItem::SkillStatSetting(int statLevel) { skillStat = StatOf(statLevel); }

void BulletItem::Init() { SkillItem::Init(); }

Bullet* BulletItem::MakeBullet() {
    GameObject* obj = Templates::Instantiate(bulletTemplate);
    Bullet* bullet = obj ? obj->GetComponent<Bullet>() : nullptr;
    if (!bullet) {
        // A template without a Bullet: stand in with a bare one so the pool stays whole.
        Log::Error("BulletItem: template \"" + bulletTemplate + "\" carries no Bullet");
        if (!obj) obj = GameObject::Create("Bullet");
        bullet = obj->AddComponent<Bullet>();
    }
    obj->transform().SetPosition(transform().Position());
    obj->SetActive(false);
    // Done once when the bullet is made; PopBullet sets what changes from shot to shot. The
    // callback captures this object, which is why OnDestroy has to clear it.
    bullet->Init([this](Bullet* b) { RemoveBullet(b); }, weapon);
    m_made.emplace_back(obj);
    return bullet;
}

void BulletItem::Fire() {
    if (!weapon || !bulletPool) return;
    int count = 1;
    if (skillInfo) {
        const SkillStat* stat = StatOf(level);
        if (!stat) {
            Log::Error("SkillStat is null");
            return;
        }
        // The fraction is dropped, so 2.9 gives 2 bullets. Out of range, 6 becomes 4 and -1
        // becomes 0, which hands the controllers an empty batch.
        count = static_cast<int>(stat->value1);
        if (count < 0 || count > FireTransController::kMaxBatch) {
            // The fire points hold at most four; a bad table row must not leak bullets.
            Log::Warning("BulletItem \"" + skillName + "\": value1 " + std::to_string(count) +
                         " is not a batch of 0 to 4 bullets");
            count = std::clamp(count, 0, FireTransController::kMaxBatch);
        }
    }
    for (FireTransController* controller : fireTransControllers) {
        // Each controller gets its own batch: two of them at a count of 3 take six bullets. The
        // batches share m_batch, so one must be used up before the next is asked for.
        if (controller) controller->Fire(GetBullets(count), weapon->killTag);
    }
}

std::span<Bullet* const> BulletItem::GetBullets(int num) {
    m_batch.clear();
    for (int i = 0; i < num; ++i) {
        if (Bullet* bullet = PopBullet()) m_batch.push_back(bullet);
    }
    return m_batch;
}

Bullet* BulletItem::PopBullet() {
    if (!bulletPool || !weapon) return nullptr;
    // A reused bullet still carries its last shot's settings, so each attachment below is either
    // set or cleared; otherwise an old knock-back or pass-through would linger.
    Bullet* bullet = bulletPool->pop();
    bullet->damage = static_cast<float>(static_cast<int>(weapon->Damage()));
    bullet->skillTable = skillTable;
    if (isSplit) {
        bullet->splitShotCallback = [this](Bullet* b) { SplitCallback(b); };
    } else {
        bullet->splitShotCallback = nullptr;
    }
    // When this is false the old chance and rate may stay, since the bullet reads them only for a
    // critical hit.
    bullet->isCritical = weapon->isCritical;
    if (weapon->isCritical) {
        bullet->persentage = weapon->criticalPer;
        bullet->criticalRate = weapon->criticalRate;
    }
    if (weapon->isKnockback) {
        bullet->knockbackCallback = [this](GameObject* go) { KnockbackCallback(go); };
    } else {
        bullet->knockbackCallback = nullptr;
    }
    if (weapon->isPassShot) {
        bullet->passCallback = [this](Bullet* b) { return PassCallBack(b); };
    } else {
        bullet->passCallback = nullptr;
    }
    // Written for normal bullets too, because a reused one may still be at double size.
    const float scale = weapon->isBigBullet ? 2.0f : 1.0f;
    bullet->transform().SetLocalScale({scale, scale, scale});
    bullet->gameObject()->SetActive(true);
    activeList.push_back(bullet);
    return bullet;
}

void BulletItem::RemoveBullet(Bullet* bullet) {
    const auto it = std::find(activeList.begin(), activeList.end(), bullet);
    // A second hand-back of the same bullet is harmless.
    if (it == activeList.end()) return;
    // Taken off the list before the push, so the same bullet cannot enter the pool twice and serve
    // two shots at once.
    activeList.erase(it);
    bullet->gameObject()->SetActive(false);
    bullet->transform().SetPosition(transform().Position());
    bulletPool->push(bullet);
}

void BulletItem::SplitCallback(Bullet* beforeBullet) {
    if (!beforeBullet || !weapon) return;
    // Runs inside the parent's contact, before its flight ends, so position and heading are still
    // those of the impact; RemoveBullet would move it back to this object.
    const Vec3 position = beforeBullet->transform().Position();
    const float heading = beforeBullet->transform().EulerAngles().y;
    const float splitDamage = static_cast<float>(static_cast<int>(weapon->SplitDamage()));
    // One bullet to each side: a parent heading of 30 degrees sends them off at -60 and 120.
    for (const float turn : {-90.0f, 90.0f}) {
        Bullet* bullet = PopBullet();
        if (!bullet) return;
        bullet->transform().SetPosition(position);
        bullet->transform().SetRotation(Quat::Euler(0, heading + turn, 0));
        bullet->gameObject()->SetActive(true);
        // Replaces the full damage PopBullet set with the split damage, and names the enemy just
        // hit so that the new bullets, which start on top of it, do not strike it at once.
        bullet->SplitFire(beforeBullet->BeforeEnemy(), kSplitLifeTime, splitDamage, weapon->killTag);
    }
}

void BulletItem::KnockbackCallback(GameObject* go) {
    if (!go) return;
    EnemyMovement* movement = go->GetComponent<EnemyMovement>();
    // The bullet passes the object holding the EnemyController; the movement may sit on a child
    // instead.
    if (!movement) movement = go->GetComponentInChildren<EnemyMovement>();
    if (movement) movement->Knockback();
}

// Asked at each hit, so a bullet already in flight follows the weapon's present flag.
bool BulletItem::PassCallBack(Bullet* /*bullet*/) { return weapon && weapon->isPassShot; }

void BulletItem::OnDestroy() {
    // Bullets fly as root objects, so they do not go with this object by themselves.
    for (Ref<GameObject>& obj : m_made) {
        GameObject* o = obj.Get();
        if (!o) continue;
        // They may still hear a contact this frame: nothing may call back into this object.
        if (Bullet* bullet = o->GetComponent<Bullet>()) {
            bullet->triggerCallback = nullptr;
            bullet->splitShotCallback = nullptr;
            bullet->knockbackCallback = nullptr;
            bullet->passCallback = nullptr;
        }
        GameObject::Destroy(o);
    }
    m_made.clear();
    activeList.clear();
    bulletPool.reset();
}

}  // namespace wm

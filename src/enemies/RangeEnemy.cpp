/*
 * Turns an attack on a car into a projectile launched at the spot where the car is now. Attack
 * looks up the damage radius for the enemy's key and passes it to Shoot, which clones the
 * template, places it, initialises its EnemyProjectile and activates it. Each failure on the way
 * gives null, and no half-made projectile is left behind.
 */
#include "enemies/RangeEnemy.h"

#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyProjectile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "world/CarBody.h"

namespace wm {

void RangeEnemy::Attack(EnemyController*, CarBody* car, const EnemyStatInfo& statInfo, float) {
    if (!car) return;
    const EnemyInfoTable& table = TableManager::EnemyInfoTable();
    // A key absent from the table gives a radius of 0, and the throw still goes ahead.
    const float damageRange = table.IsExist(statInfo.enemyKey) ? table.GetInfo(statInfo.enemyKey)->damageRange : 0.0f;
    Shoot(&car->transform(), damage, damageRange);
}

EnemyProjectile* RangeEnemy::Shoot(Transform* carTrans, float damage_, float damageRange) {
    if (!carTrans) return nullptr;
    // The throw leaves from above the enemy object, whatever the body's own pose.
    const EnemyController* owner = GetComponentInParent<EnemyController>();
    const Transform* enemy = owner ? &owner->transform() : &transform();
    GameObject* obj = Templates::Instantiate(projectile);
    if (!obj) {
        Log::Error("RangeEnemy: no projectile template \"" + projectile + "\"");
        return nullptr;
    }
    // An enemy at (2, 0, 5) launches from (2, 4, 5), unrotated.
    obj->transform().SetPositionAndRotation(enemy->Position() + Vec3{0, 4, 0}, Quat::Identity());
    auto* shot = obj->GetComponent<EnemyProjectile>();
    if (!shot) {
        Log::Error("RangeEnemy: template \"" + projectile + "\" has no EnemyProjectile");
        // The clone already exists at this point, so it is destroyed here rather than left in the
        // scene with nothing to fly it.
        GameObject::Destroy(obj);
        return nullptr;
    }
    shot->Init(carTrans->Position(), damage_, damageRange);
    // Activation comes last, so an object that starts inactive wakes up already placed and aimed.
    obj->SetActive(true);
    return shot;
}

}  // namespace wm

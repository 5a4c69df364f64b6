/*
 * Stateless helpers for area skills: one filters query results down to zombies that can still be
 * hit, one announces damage through the event manager, and one keeps timer intervals from getting
 * too short.
 */
#include "skills/NovaAndShieldHits.h"

#include "core/EventManager.h"
#include "core/Utility.h"
#include "data/SkillInfo.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"

namespace wm {

EnemyController* NovaAndShieldHits::LiveEnemy(Collider* collider) {
    if (!collider || collider->IsDestroyed()) return nullptr;
    EnemyController* enemy = collider->gameObject()->GetComponentInParent<EnemyController>();
    // Being alive is not enough: a zombie whose object is inactive is out of the arena and is
    // rejected as well.
    if (!enemy || enemy->IsDead() || !enemy->gameObject()->ActiveInHierarchy()) return nullptr;
    return enemy;
}

void NovaAndShieldHits::FloatDamage(Component* sender, Vec3 at, float damage) {
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, sender,
                       FloatingDamageData(FloatingType::Damage, at, Utility::NumberText(damage), Color::Red(), kTextSize));
}

float NovaAndShieldHits::Interval(float seconds, std::string_view skillName, const SkillStat& stat,
                                  std::string_view field) {
    // Exactly 0.1 passes silently, while 0.05, 0 or a negative value logs a warning and becomes
    // 0.1.
    if (seconds >= kMinInterval) return seconds;
    Log::Warning("SkillTable: skill \"" + std::string(skillName) + "\" level " + std::to_string(stat.level) + " field " +
                 std::string(field) + " = " + Utility::NumberText(seconds) + " is too short; " + Utility::NumberText(kMinInterval) +
                 " s used");
    return kMinInterval;
}

}  // namespace wm

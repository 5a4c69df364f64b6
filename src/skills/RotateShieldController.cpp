/*
 * Turns the ring in a routine and deals damage when a piece reports a contact.
 */
#include "skills/RotateShieldController.h"

#include "data/SkillInfo.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "skills/RotateShield.h"
#include "skills/Weapon.h"

namespace wm {

void RotateShieldController::SkillInit(Weapon* weaponToUse) {
    weapon = weaponToUse;
    Init();
}

void RotateShieldController::SkillStatSetting(int statLevel) { skillStat = StatOf(statLevel); }

void RotateShieldController::Init() {
    // Must come first: it leads to SkillStatSetting, which sets the skillStat handed to the pieces
    // below.
    SkillItem::Init();
    for (RotateShield* piece : shields) {
        if (!piece) continue;
        piece->Init([this](EnemyController* enemy) { HitCallback(enemy); }, skillStat);
        piece->gameObject()->SetActive(true);
    }
}

void RotateShieldController::HitCallback(EnemyController* enemy) {
    if (!enemy || !weapon || !skillStat) return;
    enemy->Hurt(weapon->Damage() * skillStat->rate1, weapon->KillTag());
}

void RotateShieldController::OnEnable() {
    // Stopping the earlier routine prevents two from turning the ring at double speed.
    StopRoutine(m_turn);
    m_turn = StartRoutine(Turn());
}

Routine RotateShieldController::Turn() {
    for (;;) {
        // Scaled by frame time: 30 degrees a second over 0.02 s gives 0.6 degrees.
        transform().Rotate({0, rotateSpeed * Time::DeltaTime(), 0});
        co_await Wait::Seconds(kTurnStep);
    }
}

}  // namespace wm

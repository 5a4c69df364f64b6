/*
 * Runs a magic ball skill on a timer. SkillStatSetting picks the level's stat block and schedules
 * Fire, which makes one copy of the ball template, loads it with damage and launches it from the
 * weapon. Without a weapon or stat block, Fire does nothing.
 */
#include "skills/MagicBallLauncher.h"

#include "core/ResourceManager.h"
#include "data/SkillInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "skills/MagicBall.h"
#include "skills/NovaAndShieldHits.h"
#include "skills/Weapon.h"

namespace wm {

void MagicBallLauncher::SkillInit(Weapon* weaponToUse) {
    // Stored before Init so that whatever Init starts already finds the weapon; Fire returns early
    // without one.
    weapon = weaponToUse;
    Init();
}

void MagicBallLauncher::SkillStatSetting(int statLevel) {
    stat_ = StatOf(statLevel);
    if (!stat_) return;
    fireSpeed = NovaAndShieldHits::Interval(stat_->value1, skillName, *stat_, "value1");
    CancelInvoke();
    InvokeRepeating(kFireCall, 0, fireSpeed, [this] { Fire(); });
}

void MagicBallLauncher::Fire() {
    if (!weapon || !stat_) return;
    GameObject* copy = ResourceManager::Instance().Instantiate(ball);
    if (!copy) {
        Log::Error("MagicBallLauncher: skill \"" + skillName + "\" has no ball template \"" + ball + "\"");
        // The template would be missing on the next shot too, so stopping the timer keeps the
        // error from repeating every interval.
        CancelInvoke(kFireCall);
        return;
    }
    MagicBall* thrown = copy->GetComponent<MagicBall>();
    if (!thrown) {
        Log::Error("MagicBallLauncher: ball template \"" + ball + "\" carries no MagicBall");
        GameObject::Destroy(copy);
        CancelInvoke(kFireCall);
        return;
    }
    copy->transform().SetPositionAndRotation(transform().Position(), Quat::Identity());
    thrown->SetStat(weapon->Damage() * stat_->rate1, *stat_, weapon->KillTag());
    copy->transform().SetPosition(weapon->transform().Position());
    copy->SetActive(true);
    thrown->Launch(weapon->transform());
}

}  // namespace wm

/*
 * Holds a car's hit points and spreads the results of damage to the bar, sounds, effects and
 * events. PlayerInit ties the car to its record and hooks the body's hurt callback to Hurt, which
 * asks the shield first and calls Dead when the points run out. Movement, weapon and health bar
 * are optional parts, tested for null before use. The hit flash is a tween on bodyColor, whose
 * address also serves as the tween's key.
 */
#include "vehicle/Car.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "core/Utility.h"
#include "data/CarInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "presentation/CarHealth.h"
#include "presentation/SoundManager.h"
#include "skills/EnergyShield.h"
#include "skills/Weapon.h"
#include "vehicle/CarMovement.h"
#include "world/CarBody.h"

namespace wm {

namespace {

void PlaySound(const char* name) { SoundManager::PlaySfx(name); }

constexpr Color kDamageRed{1, 0, 0, 1};
constexpr Color kDefenseBlue{0, 0, 1, 1};

}  // namespace

// Looked up on first use and kept; a failed lookup is tried again at the next call.
CarMovement* Car::Movement() {
    if (!carMovement) carMovement = GetComponent<CarMovement>();
    return carMovement;
}

void Car::InstallBodyHurt() {
    if (carBody) carBody->hurtCallback = [this](float damage) { Hurt(damage); };
}

// A null record is stored but leaves the other state as it was.
void Car::PlayerInit(CarInfo* info, CallBack hurt) {
    carInfo = info;
    if (!info) return;
    curHp = maxHp = info->GetStat(CarStatType::Hp);
    if (CarMovement* movement = Movement()) movement->Init(info->GetStat(CarStatType::Mspd));
    hurtCallback = std::move(hurt);
    if (carHealth) carHealth->SetHealthUI(1);
    if (weapon) weapon->WeaponInit(this, info, true);
    EventManager::emit(EVENT_TYPE::INGAME_HPCHANGE, this, HpData(curHp, curHp));
    isdead = false;
    InstallBodyHurt();
}

void Car::CarActive() {
    if (!carInfo) return;
    curHp = carInfo->GetStat(CarStatType::Hp);
    if (carHealth) carHealth->SetHealthUI(1);
    if (CarMovement* movement = Movement()) movement->Init(carInfo->GetStat(CarStatType::Mspd));
    InstallBodyHurt();
    isdead = false;
}

// True means the hit counts. Attacked is asked once per hit, and a car without a shield takes the
// damage.
bool Car::ShieldLetsThrough() {
    if (weapon && weapon->energyShield) return weapon->energyShield->Attacked();
    return true;
}

// A blocked hit shows the defence text and ends there, with no damage, sound or callback.
// Otherwise the points drop first, so the bar and the callback see the new value.
void Car::Hurt(float damage) {
    if (isdead) return;
    const Vec3 textPos = transform().Position() + Vec3(0, 1, 0);
    if (!ShieldLetsThrough()) {
        EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                           FloatingDamageData(FloatingType::Damage, textPos,
                                              LocalManager::ReturnLocalString("Defense") + "!", kDefenseBlue, 60));
        return;
    }
    EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                       VFXData(VFXType::CarHit, transform().Position(), nullptr, nullptr));
    curHp -= damage;
    // The record's current stat, not maxHp: an upgrade bought meanwhile shows on the bar.
    if (carHealth && carInfo) carHealth->SetHealthUI(FillOf(curHp, carInfo->GetStat(CarStatType::Hp)));
    if (hurtCallback) hurtCallback();
    PlaySound("In_Car_Hit");
    // Less than one point counts as dead: 10.5 points minus 10 leaves 0.5, which becomes 0. A
    // fatal hit skips the red flash.
    if (curHp < 1) {
        curHp = 0;
        Dead();
    } else {
        SetMaterial(kDamageRed);
    }
    std::string text = Utility::NumberText(damage);
    text.insert(text.begin(), '-');
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, textPos, std::move(text), kDamageRed, 50));
    EventManager::emit(EVENT_TYPE::INGAME_HPCHANGE, this, HpData(curHp, maxHp));
}

void Car::SpeedUp(float rate) {
    if (CarMovement* movement = Movement()) movement->SpeedUp(rate);
}

// The rate is a share of the record's full points: 0.2 of 100 adds 20.
void Car::Heal(float rate) {
    if (!carInfo) return;
    const float max = carInfo->GetStat(CarStatType::Hp);
    if (curHp == max) return;
    curHp += max * rate;
    EventManager::emit(EVENT_TYPE::INGAME_HPCHANGE, this, HpData(curHp, max));
}

void Car::DeInit() {
    carInfo = nullptr;
    curHp = 0;
    if (weapon) weapon->WeaponDeInit();
}

void Car::ChangeSkill(int index, const SkillInfo* info) {
    if (weapon) weapon->ChangeSkill(index, info);
}

void Car::Dead() {
    if (isdead) return;
    // Set before the events go out, so a handler that hurts the car again gets no second death.
    isdead = true;
    PlaySound("In_Car_Explosion");
    // Once the run has ended, a death still sounds and marks the car but reports nothing, so the
    // result isn't announced again.
    if (GameManager::GameState() == GameState::InGameEnd) return;
    EventManager::emit(EVENT_TYPE::INGAME_CARDEAD, this, this);
    EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, this, false);
}

void Car::ApplyBodyColor(Color color) {
    bodyColor = color;
    if (bodyRenderer) bodyRenderer->tint = color;
}

void Car::SetMaterial(Color color) {
    if (!bodyRenderer) return;
    // Both tweens below carry this key, so one call stops whichever is running.
    TweenManager::Kill(&bodyColor);
    // A rise to the hit colour at once, then 0.1 s back to white; a new hit restarts it.
    TweenManager::To([this] { return bodyColor; }, [this](Color c) { ApplyBodyColor(c); }, color, 0.0f)
        .SetEase(Ease::InFlash)
        .SetTarget(&bodyColor)
        .OnComplete([this] {
            TweenManager::To([this] { return bodyColor; }, [this](Color c) { ApplyBodyColor(c); }, Color::White(),
                             0.1f)
                .SetEase(Ease::InFlash)
                .SetTarget(&bodyColor);
        });
}

void Car::Awake() { TweenManager::InstallEngineSystem(); }

// The tween lambdas capture this, so they must not outlive the car.
void Car::OnDestroy() { TweenManager::Kill(&bodyColor); }

}  // namespace wm

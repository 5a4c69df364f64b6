#include "enemies/EnemyBodyController.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"

namespace wm {

namespace {

void Show(GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

void ShowEffect(ParticleSystem* effect, bool show) {
    if (!effect) return;
    effect->gameObject()->SetActive(show);
    if (show) effect->Play();
}

}  // namespace

void EnemyBodyController::Attack(EnemyController*, CarBody*, const EnemyStatInfo&, float) {}

void EnemyBodyController::Init(float damage_) {
    damage = damage_;
    m_frozen = false;
    Show(FireParticle, false);
    ShowEffect(FreezeParticle, false);
    ShowEffect(ExplosionParticle, false);
    if (!bodyRenderer) return;
    TweenManager::Kill(bodyRenderer);
    bodyRenderer->visible = true;
    ApplyTint(RestColor());
}

void EnemyBodyController::SetMaterial(Color color) {
    if (!bodyRenderer) return;
    TweenManager::Kill(bodyRenderer);
    ApplyTint(color);
    MeshRenderer* renderer = bodyRenderer;
    TweenManager::To([renderer] { return renderer->tint; }, [renderer](Color c) { renderer->tint = c; }, RestColor(),
                     0.1f)
        .SetEase(Ease::Flash)
        .SetTarget(renderer)
        .SetLink(gameObject());
}

void EnemyBodyController::EnemyDead() {
    if (bodyRenderer) bodyRenderer->visible = false;
    ShowEffect(ExplosionParticle, true);
}

void EnemyBodyController::SetBodyFire(bool active) { Show(FireParticle, active); }

void EnemyBodyController::SetBodyFreeze(bool active, float time) {
    if (!FreezeParticle) return;
    m_frozen = active;
    if (active) FreezeParticle->SetStartLifetime(time);
    ShowEffect(FreezeParticle, active);
    if (bodyRenderer && !TweenManager::IsTweening(bodyRenderer)) ApplyTint(RestColor());
}

Vec3 EnemyBodyController::ReturnHeadPos() const {
    return headPosition ? headPosition->Position() : transform().Position() + Vec3{0, 2, 0};
}

void EnemyBodyController::SetEnemyAttack(bool active) {
    // Only when it moved: every write marks the scene changed, and the next physics query
    // of the horde's searches would then go over every body again.
    if (transform().LocalPosition() != Vec3::Zero()) transform().SetLocalPosition(Vec3::Zero());
    animAttack = active;
}

void EnemyBodyController::Update() {
    if (!bodyRenderer) return;
    // The attack pose: a forward lunge that eases back once the car is out of reach.
    if (animAttack) {
        m_swing += Time::DeltaTime() * 9.0f;
    } else {
        m_swing = 0;
    }
    const float lean = animAttack ? 12.0f + 10.0f * std::sin(m_swing) : 0.0f;
    bodyRenderer->rotation = Quat::Euler(lean, 0, 0);
}

void EnemyBodyController::LateUpdate() {
    // A write marks the body and everything below it changed: only when it turned.
    if (!(transform().LocalRotation() == Quat::Identity())) transform().SetLocalRotation(Quat::Identity());
}

void EnemyBodyController::OnDisable() {
    animAttack = false;
    m_swing = 0;
    if (bodyRenderer) bodyRenderer->rotation = Quat::Identity();
}

void EnemyBodyController::ApplyTint(Color color) {
    if (bodyRenderer) bodyRenderer->tint = color;
}

}  // namespace wm

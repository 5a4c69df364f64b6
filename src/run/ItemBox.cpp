/*
 * Tracks a box's hit points and runs its break. Bullets entering the trigger callback pass their
 * damage to Hit, and isBroken makes later hits return at once, so the owner's callback runs a
 * single time until Init resets the box.
 */
#include "run/ItemBox.h"

#include <algorithm>

#include "core/EventPayloads.h"
#include "platform/engine/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "skills/Bullet.h"

namespace wm {

void ItemBox::Init(float hp_, std::function<void(ItemBox*)> complete_) {
    hp = curHp = hp_;
    isBroken = false;
    complete = std::move(complete_);
    if (m_renderer) m_renderer->visible = true;
}

void ItemBox::Hit(float damage) {
    if (isBroken) return;
    // From 100, two hits of 60 give 40, then -20: the box breaks and the value is clamped to 0.
    curHp -= damage;
    // Landing exactly on zero leaves the box standing; the next hit breaks it.
    if (curHp < 0) {
        isBroken = true;
        // Called before the delayed removal is requested, so the owner can still read the box's
        // position.
        if (complete) complete(this);
        if (m_renderer) m_renderer->visible = false;
        if (GameObject* bar = HpBar.Get()) bar->SetActive(false);
        if (GameObject* arrow = Arrow.Get()) arrow->SetActive(false);
        Log::Info("ItemBroken");
        GameObject::Destroy(gameObject(), kRemoveDelay);
    }
    curHp = std::max(curHp, 0.0f);
    if (HitParticle) HitParticle->Emit(1);
}

void ItemBox::OnTriggerEnter(Collider& other) {
    const Bullet* bullet = other.gameObject()->GetComponentInParent<Bullet>();
    if (bullet && bullet->gameObject()->ActiveInHierarchy()) Hit(bullet->damage);
}

float ItemBox::GetHpFillAmount() const { return FillOf(curHp, hp); }

}  // namespace wm

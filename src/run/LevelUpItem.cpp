/*
 * Runs the pick-up from activation to contact. Enabling resets its state and starts the repeating
 * search, which fills `player`; Update glides only while that is set. The first contact with the
 * player swaps the idle look for the enter effect.
 */
#include "run/LevelUpItem.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace wm {

void SkillSelectItem::ShowBody(bool body) {
    if (bodyParticle) {
        bodyParticle->gameObject()->SetActive(body);
        if (body) bodyParticle->Play();
    }
    if (bodyRenderer) bodyRenderer->visible = body;
    if (enterParticle) {
        enterParticle->gameObject()->SetActive(!body);
        if (!body) enterParticle->Play();
    }
}

void SkillSelectItem::OnEnable() {
    isEnter = false;
    player = nullptr;
    ShowBody(true);
    InvokeRepeating(kSearchCall, 0, 1, [this] { SearchPlayer(); });
}

void SkillSelectItem::OnDisable() { CancelInvoke(kSearchCall); }

void SkillSelectItem::SearchPlayer() {
    // The current target goes in as the fallback, so a search that finds nothing keeps the glide
    // going.
    player = PickupSearch::SearchPlayer(transform().Position(), range, layerMask, cols, player);
}

void SkillSelectItem::Update() {
    if (!player) return;
    transform().SetPosition(PickupSearch::Glide(transform().Position(), player->Position(), Time::DeltaTime()));
}

void SkillSelectItem::OnTriggerEnter(Collider& other) {
    if (isEnter || !other.CompareTag(Tags::Player)) return;
    // Set before the event goes out, so a further contact cannot grant a second level-up.
    isEnter = true;
    ShowBody(false);
    if (GameManager::GameState() == GameState::InGameEnd) return;
    EventManager::emit(EVENT_TYPE::INGAME_LEVELUP, this);
}

}  // namespace wm

#pragma once
// SkillSelectItem, the level-up pick-up of a run: it searches for the player's car once a
// second, glides toward it once found and, on the first contact, announces a level-up
// (INGAME_LEVELUP) unless the stage has already ended.

#include "platform/engine/Component.h"
#include "run/PickupSearch.h"

namespace wm {

class MeshRenderer;
class ParticleSystem;

class SkillSelectItem : public Component {
public:
    static constexpr const char* kSearchCall = "SearchPlayer";

    ParticleSystem* bodyParticle = nullptr;
    ParticleSystem* enterParticle = nullptr;
    // The glowing orb, hidden with the idle glow once picked up.
    MeshRenderer* bodyRenderer = nullptr;
    uint32_t layerMask = ~0u;
    float range = 10;
    Transform* player = nullptr;
    PickupSearch::Buffer cols{};
    bool isEnter = false;

    void SearchPlayer();

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowBody(bool body);
};

}  // namespace wm

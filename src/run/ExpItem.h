#pragma once
// An experience pick-up: once the player's car comes within range it glides toward it,
// and on contact it is collected once, announcing the enemy's experience.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "run/PickupSearch.h"

namespace wm {

class MeshRenderer;
class ParticleSystem;
struct EnemyStatInfo;

class ExpItem : public Component {
public:
    static constexpr const char* kSearchCall = "SearchPlayer";

    ParticleSystem* bodyParticle = nullptr;
    ParticleSystem* enterParticle = nullptr;
    // The visible gem, hidden once collected.
    MeshRenderer* bodyRenderer = nullptr;
    Transform* player = nullptr;
    Color textColor = Color(0.45f, 0.8f, 1.0f, 1.0f);
    float range = 8;
    uint32_t layerMask = ~0u;
    bool isEnter = false;
    const EnemyStatInfo* enemyInfo = nullptr;
    PickupSearch::Buffer cols{};

    void Init(const EnemyStatInfo* info);
    void SearchPlayer();

    void OnTriggerEnter(Collider& other) override;

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace wm

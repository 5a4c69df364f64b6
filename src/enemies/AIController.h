#pragma once
// Owns the rival car objects of the scene and runs them with the run: at INGMAE_START each
// rival spawn marker of the current arena gets one car (in marker order, the rest stay
// out); a clear, a loss or the main menu puts every car away again.

#include <any>
#include <vector>

#include "core/EventTypes.h"
#include "platform/engine/Component.h"

namespace wm {

class LivingAI;
class MapController;
class Transform;

class AIController : public Component {
public:
    static constexpr float kSpawnLift = 0.1f;

    std::vector<LivingAI*> AIs;
    MapController* mapController = nullptr;

    void ActiveAIs(bool active);
    // A living rival drawn uniformly, or null when none is racing: what the spawner hands a
    // new zombie to chase instead of the player.
    Transform* GetRandomTarget() const;
    // The rivals racing right now (active and not dead), in array order.
    std::vector<LivingAI*> LivingRivals() const;

    void OutGameInit(EVENT_TYPE type, Component* sender, const std::any& param);
    void IngameStageClear(EVENT_TYPE type, Component* sender, const std::any& param);
    void InGameStart(EVENT_TYPE type, Component* sender, const std::any& param);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wm

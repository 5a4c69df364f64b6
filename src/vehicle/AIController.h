#pragma once
// Owns the rival car objects of the scene and runs them with the run: at INGMAE_START the
// stage's lineup (Rivals.json "Race") says how many cars race and which AiTable rows they
// are drawn from; each takes a rival spawn marker of the current arena in marker order,
// and the rest stay out. A clear, a loss or the main menu puts every car away again.

#include <any>
#include <memory>
#include <vector>

#include "core/EventTypes.h"
#include "platform/engine/Component.h"

namespace wm {

class LivingAI;
class MapController;
class Transform;
struct AIInfo;
struct RivalLineup;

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
    // The records of this run's cars: `lineup.count` different rows of its pool, in draw order.
    static std::vector<std::shared_ptr<const AIInfo>> DrawLineup(const RivalLineup& lineup);

    void OutGameInit(EVENT_TYPE type, Component* sender, const std::any& param);
    void IngameStageClear(EVENT_TYPE type, Component* sender, const std::any& param);
    void InGameStart(EVENT_TYPE type, Component* sender, const std::any& param);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace wm

#pragma once
// The enemy scene (navigation disc of radius 60, zombie templates, a clean bus) plus the
// rival controller with its cars built as in the game, and an arena stand-in whose rival
// spawn markers a case lays out.

#include <vector>

#include "game/enemies/EnemyFixture.h"
#include "vehicle/AIController.h"
#include "vehicle/LivingAI.h"
#include "vehicle/RivalCars.h"
#include "world/Map.h"
#include "world/MapController.h"

namespace wm::test {

class RivalTest : public EnemyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The controller with `cars` rival cars; the arena gets one marker per point.
    AIController* MakeRivals(int cars, const std::vector<Vec3>& markers);
    // Starts a run: INGMAE_START on the bus, then one frame so the cars' first search runs.
    void StartRun();
    LivingAI* Rival(size_t i) const { return controller->AIs[i]; }

    AIController* controller = nullptr;
    MapController* maps = nullptr;
    Map* map = nullptr;
};

}  // namespace wm::test

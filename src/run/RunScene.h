#pragma once
// The playable world of one run, the same in the window and headless: the drivable world
// (arenas, cars, camera rig, sticks) plus the item boxes, the level-up pick-ups, the enemy
// spawner, the rival cars
// and the run controller wired to the car controller and the spawner.

#include "vehicle/DriveScene.h"

namespace wm {

class AIController;
class EnemySpawner;
class InGameController;
class ItemController;
class LevelUpDrops;

struct RunScene {
    DriveScene drive;
    ItemController* itemController = nullptr;
    LevelUpDrops* levelUpDrops = nullptr;
    EnemySpawner* enemySpawner = nullptr;
    InGameController* inGameController = nullptr;
    AIController* aiController = nullptr;
};

// The controller prepares the stage of the progress when it starts (next frame); a run
// begins with INGMAE_START.
RunScene BuildRunScene();

}  // namespace wm

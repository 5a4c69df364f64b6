#pragma once
// Puts the run's screens into the main scene, between BuildScreenSet and StartScreens:
//
//     ScreenSet set = BuildScreenSet(nullptr);
//     InGameLinks links;
//     links.enemySpawner = run.enemySpawner;          // the boss marker's source
//     BuildInGameScreens(set, links);
//     StartScreens(set);
//
// Adds the HUD "InGame" (canvas InGameUI: stage and kill/boss bars, pause button, floating
// texts, boss warning, kill scoreboard, the weapon's crosshair), the showcase "Object"
// (canvas ObjectUI) and the boss marker overlay "ObjectInfo" (a screen root).

#include <array>

namespace wm {

class CameraComponent;
class CarShowControl;
class EnemyController;
class EnemySpawner;
class GameObject;
class InGameUI;
class ObjectInfoPanel;
class ObjectUI;
class ScoreBoard;
struct ScreenSet;

struct InGameLinks {
    // Null: the overlay looks the spawner up in the scene when it starts.
    EnemySpawner* enemySpawner = nullptr;
    // Null: the main camera.
    CameraComponent* camera = nullptr;
    // The car stand of the showcase, when the world has one.
    CarShowControl* carShowControl = nullptr;
    // Display-only figures of the zombie showcase: default, Z1..Z4, boss (any may be null).
    std::array<EnemyController*, 6> zombieFigures{};
};

struct InGameScreens {
    InGameUI* inGame = nullptr;
    ScoreBoard* scoreBoard = nullptr;
    ObjectInfoPanel* objectInfo = nullptr;
    ObjectUI* object = nullptr;
};

// The screens are made asleep; the UI controller wakes them with the others.
InGameScreens BuildInGameScreens(ScreenSet& set, const InGameLinks& links = {});

}  // namespace wm

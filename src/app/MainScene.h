#pragma once

namespace wm {

// What the main scene opens on: the menus over the arena, the bare arena to drive
// (--drive), or a run at once (--run).
enum class MainSceneMode { Menu, Drive, Run };

struct AppOptions;
struct RunScene;

// `options` must outlive the scene (the app's own).
void SetMainSceneMode(MainSceneMode mode, const AppOptions* options = nullptr);

// Builds the main scene: the arena with its controllers, the car, the cameras and,
// in menu mode, every screen.
void BuildMainScene();

// The effects, the run's world and, with `withScreens`, every screen a menu run has (the
// HUD with its scoreboard, pause and boss warning, the result screen, the menus).
RunScene BuildPlayableScene(bool withScreens);

}  // namespace wm

#pragma once

namespace wm {

// What the main scene opens on. The menus come later; until then the game opens on the
// drivable arena.
enum class MainSceneMode { Drive, Run };

void SetMainSceneMode(MainSceneMode mode);

// Builds the main scene: the arena with its controllers, the car and the cameras.
void BuildMainScene();

}  // namespace wm

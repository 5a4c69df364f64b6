#pragma once

namespace wm {

// Builds the main scene: every menu and the arena with its controllers.
void BuildMainScene();

}  // namespace wm

#pragma once

namespace wm {

// Registers the scene builders "Start", "Loading" and "Wrackmoor".
void RegisterScenes();

}  // namespace wm

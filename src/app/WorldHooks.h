#pragma once
// Joins engine facilities that may not know one another (particles hitting colliders).

namespace wm {

void InstallWorldHooks();

}  // namespace wm

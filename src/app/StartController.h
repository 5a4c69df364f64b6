#pragma once
// First scene's controller: brings the services up, loads the profile and goes on
// through the loading screen to the main scene.

#include "platform/engine/Component.h"

namespace wm {

// Brings up the services that outlive every scene and loads the profile. The start
// controller calls it; the direct modes (--drive, --run) call it before their first scene.
void StartServices();

class StartController : public Component {
protected:
    void Awake() override;
    void Start() override;
};

}  // namespace wm

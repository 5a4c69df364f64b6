#pragma once
// First scene's controller: brings the services up, loads the profile and goes on
// through the loading screen to the main scene.

#include "platform/engine/Component.h"

namespace wm {

class StartController : public Component {
protected:
    void Awake() override;
    void Start() override;
};

}  // namespace wm

#pragma once
// Keeps an object facing the way the camera faces (labels and flat sprites in the arena).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class Billboard : public Component {
public:
    // The camera's object, found on first use.
    Ref<GameObject> cam;

protected:
    void LateUpdate() override;
};

}  // namespace wm

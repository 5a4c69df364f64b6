#pragma once
// Emptying the scene between cases.

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UiFocus.h"

namespace wm::test {

// Roots first, each taking its subtree along, then the engine's own reset.
inline void ClearScene() {
    std::vector<GameObject*> roots;
    for (GameObject* obj : Engine::Objects()) {
        if (obj && !obj->transform().Parent()) roots.push_back(obj);
    }
    for (GameObject* root : roots) Engine::DestroyImmediate(root);
    Engine::Reset();
    // The focus would point at a destroyed widget.
    UiFocus::Reset();
}

}  // namespace wm::test

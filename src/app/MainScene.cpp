#include "app/MainScene.h"

#include "platform/engine/GameObject.h"

namespace wm {

void BuildMainScene() {
    GameObject* root = GameObject::Create("Wrackmoor", nullptr, false);
    root->SetActive(true);
}

}  // namespace wm

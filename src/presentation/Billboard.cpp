/*
 * Gives the object the camera's own forward and up directions in LateUpdate, looking the main
 * camera up again whenever the cached reference is empty.
 */
#include "presentation/Billboard.h"

#include "platform/render/CameraComponent.h"

namespace wm {

void Billboard::LateUpdate() {
    if (!cam) {
        CameraComponent* main = CameraComponent::Main();
        if (!main) return;
        cam = main->gameObject();
    }
    Transform& camera = cam->transform();
    transform().LookAt(transform().Position() + camera.Forward(), camera.Up());
}

}  // namespace wm

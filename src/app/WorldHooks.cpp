#include "app/WorldHooks.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace wm {

void InstallWorldHooks() {
    // Particles stay free of the physics module; the app lends them its ray cast.
    ParticleSystem::SetWorldCollision([](Vec3 from, Vec3 to, ParticleHit& hit) {
        const Vec3 move = to - from;
        const float length = move.Length();
        if (length <= 1e-6f) return false;
        ColliderHit found;
        if (!Physics::Raycast(from, move * (1.0f / length), length, kAllLayers, &found)) return false;
        hit.point = found.point;
        hit.other = found.collider;
        hit.gameObject = found.collider ? found.collider->gameObject() : nullptr;
        return true;
    });
}

}  // namespace wm

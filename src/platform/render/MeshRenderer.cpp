/*
 * Keeps one list of the enabled mesh renderers and builds their matrices, applying the mesh's own
 * scale, rotation and offset before the object's pose.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Transform.h"

namespace wm {

namespace {

std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}

}  // namespace

Mat4 MeshRenderer::WorldMatrix() const {
    const Transform& t = transform();
    return Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()) * Mat4::TRS(offset, rotation, scale);
}

void MeshRenderer::NoteStepPose() { m_stepPose.Note(transform()); }

Mat4 MeshRenderer::DrawMatrix(float fraction) const {
    Vec3 at;
    Quat turn;
    if (!m_stepPose.Between(transform(), fraction, at, turn)) return WorldMatrix();
    return Mat4::TRS(at, turn, transform().LossyScale()) * Mat4::TRS(offset, rotation, scale);
}

// This is the live list: enabling or disabling a renderer while looping over it invalidates the
// loop's iterators.
const std::vector<MeshRenderer*>& MeshRenderer::Active() { return Registry(); }

void MeshRenderer::OnEnable() {
    m_stepPose.Reset();
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& all = Registry();
    const auto it = std::find(all.begin(), all.end(), this);
    // Erasing shifts later entries down, which keeps the order of enabling.
    if (it != all.end()) all.erase(it);
}

}  // namespace wm

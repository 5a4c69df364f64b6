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

void MeshRenderer::NoteStepPose() {
    const Transform& t = transform();
    const Vec3 now = t.Position();
    const Quat turn = t.Rotation();
    // Newly shown: no earlier step to come from.
    m_prevStepPosition = m_hasStepPose ? m_stepPosition : now;
    m_prevStepRotation = m_hasStepPose ? m_stepRotation : turn;
    m_stepPosition = now;
    m_stepRotation = turn;
    m_hasStepPose = true;
}

Mat4 MeshRenderer::DrawMatrix(float fraction) const {
    const Transform& t = transform();
    if (!m_hasStepPose || t.Position() != m_stepPosition || t.Rotation() != m_stepRotation) return WorldMatrix();
    const Vec3 at = Vec3::Lerp(m_prevStepPosition, m_stepPosition, fraction);
    const Quat turn = Quat::Slerp(m_prevStepRotation, m_stepRotation, fraction);
    return Mat4::TRS(at, turn, t.LossyScale()) * Mat4::TRS(offset, rotation, scale);
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() { return Registry(); }

void MeshRenderer::OnEnable() {
    m_hasStepPose = false;
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& all = Registry();
    const auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);
}

}  // namespace wm

/*
 * Remembers the poses from the last two Note calls and blends between them, but only while the
 * transform still equals the newer one exactly.
 */
#include "platform/render/StepPose.h"

#include "platform/engine/Transform.h"

namespace wm {

void StepPose::Note(const Transform& t) {
    const Vec3 now = t.Position();
    const Quat turn = t.Rotation();
    // The first note after a reset fills both poses, so nothing glides in from a stale place.
    m_prevPosition = m_has ? m_position : now;
    m_prevRotation = m_has ? m_rotation : turn;
    m_position = now;
    m_rotation = turn;
    m_has = true;
}

bool StepPose::Between(const Transform& t, float fraction, Vec3& position, Quat& rotation) const {
    if (!m_has || t.Position() != m_position || t.Rotation() != m_rotation) return false;
    position = Vec3::Lerp(m_prevPosition, m_position, fraction);
    rotation = Quat::Slerp(m_prevRotation, m_rotation, fraction);
    return true;
}

}  // namespace wm

#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace wm {

void Transform::Changed() {
    ++s_revision;
    Invalidate();
}

void Transform::Invalidate() {
    // A subtree dropped already and not read since holds nothing to drop, and its versions
    // were not seen: one more change need not visit it. Otherwise every node below is
    // visited: a child may hold a kept position while its parent holds none (positions are
    // computed through the chain, not from the parent's).
    if (m_untouched) return;
    m_kept = 0;
    m_version = s_revision;
    m_untouched = true;
    for (Transform* child : m_children) child->Invalidate();
}

void Transform::Touch() const {
    for (const Transform* t = this; t && t->m_untouched; t = t->m_parent) t->m_untouched = false;
}

// The kept values are computed exactly as the walk up the chain would, so a cached
// answer is bit for bit the uncached one.
Vec3 Transform::Position() const {
    if (!m_parent) return m_localPosition;
    if (!(m_kept & kPositionKept)) {
        m_worldPosition = m_parent->TransformPoint(m_localPosition);
        m_kept |= kPositionKept;
        Touch();
    }
    return m_worldPosition;
}

void Transform::SetPosition(Vec3 p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Changed();
}

Quat Transform::Rotation() const {
    if (!m_parent) return m_localRotation;
    if (!(m_kept & kRotationKept)) {
        m_worldRotation = (m_parent->Rotation() * m_localRotation).Normalized();
        m_kept |= kRotationKept;
        Touch();
    }
    return m_worldRotation;
}

void Transform::SetRotation(Quat q) {
    q = q.Normalized();
    m_localRotation = m_parent ? (m_parent->Rotation().Inverse() * q).Normalized() : q;
    Changed();
}

Vec3 Transform::LossyScale() const {
    if (!m_parent) return m_localScale;
    if (!(m_kept & kScaleKept)) {
        m_worldScale = Vec3::Scale(m_parent->LossyScale(), m_localScale);
        m_kept |= kScaleKept;
        Touch();
    }
    return m_worldScale;
}

void Transform::SetForward(Vec3 dir) {
    if (dir.SqrLength() < kEpsilon * kEpsilon) return;
    SetRotation(Quat::LookRotation(dir));
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    const Vec3 dir = worldTarget - Position();
    if (dir.SqrLength() < kEpsilon * kEpsilon) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::Rotate(Vec3 eulerDegrees) {
    m_localRotation = (m_localRotation * Quat::Euler(eulerDegrees)).Normalized();
    Changed();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = m_localRotation * Vec3::Scale(m_localScale, local) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = m_localRotation.Inverse() * (inParent - m_localPosition);
    auto safeDiv = [](float v, float s) { return std::fabs(s) > kEpsilon ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, m_localScale.x), safeDiv(unrotated.y, m_localScale.y),
            safeDiv(unrotated.z, m_localScale.z)};
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    // A transform cannot become the child of its own descendant.
    if (parent && parent->IsChildOf(this)) return;
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const bool wasActive = m_gameObject->ActiveInHierarchy();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    m_gameObject->RefreshActiveInHierarchy();
    m_gameObject->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->m_gameObject->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

}  // namespace wm

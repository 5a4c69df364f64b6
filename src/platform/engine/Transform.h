#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are computed by walking up the parent chain and kept until this transform
// or one above it changes: physics and game code ask for them far more often than they move.

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : m_gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_gameObject; }

    // Local pose.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) {
        m_localPosition = p;
        Changed();
    }
    Quat LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat q) {
        m_localRotation = q.Normalized();
        Changed();
    }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        m_localScale = s;
        Changed();
    }
    Vec3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) {
        m_localRotation = Quat::Euler(e);
        Changed();
    }

    // World pose.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q) { SetPosition(p); SetRotation(q); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    // Turns the object so that its forward is `dir` (ignored when zero).
    void SetForward(Vec3 dir);

    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
    // Rotation by Euler degrees in local space (about the object's own axes).
    void Rotate(Vec3 eulerDegrees);
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 localDir) const { return Rotation() * localDir; }
    Vec3 InverseTransformDirection(Vec3 worldDir) const { return Rotation().Inverse() * worldDir; }

    // Hierarchy.
    Transform* Parent() const { return m_parent; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    Transform* GetChild(size_t i) const { return m_children[i]; }
    const std::vector<Transform*>& Children() const { return m_children; }
    // Direct child by name, or a "a/b/c" path below this transform; inactive objects included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // Changes whenever the world pose may have changed (a write here, above, or a new
    // parent); never repeats, so a reader that kept the value knows it saw this pose.
    uint64_t Version() const {
        if (m_untouched) Touch();
        return m_version;
    }

private:
    friend class GameObject;
    friend void DestroyObjectNow(GameObject* obj);
    void DetachFromParent();
    // Drops the kept world values of this transform and everything below it.
    void Changed();
    void Invalidate();
    // Something was kept or a version read here: this node and those above are no longer untouched.
    void Touch() const;

    enum : uint8_t { kPositionKept = 1, kRotationKept = 2, kScaleKept = 4 };
    // Shared by all transforms so that one number tells whether anything in the scene moved.
    static inline uint64_t s_revision = 0;

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{};
    Quat m_localRotation{};
    Vec3 m_localScale{1, 1, 1};
    uint64_t m_version = ++s_revision;
    // Set when this node and all below it dropped their kept values and nobody has read a
    // version or kept a value among them since. Never set on a node above one that is not.
    mutable bool m_untouched = true;
    // World values of a transform with a parent, valid per the kept bits.
    mutable uint8_t m_kept = 0;
    mutable Vec3 m_worldPosition{};
    mutable Quat m_worldRotation{};
    mutable Vec3 m_worldScale{1, 1, 1};
};

}  // namespace wm

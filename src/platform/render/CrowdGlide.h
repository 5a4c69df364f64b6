#pragma once
// The objects the navigation crowd moves, gathered once per drawn frame: the crowd steps at
// its own rate, so each is drawn part of the way from its pose before its last step to the one
// after (NavMeshAgent::DrawPose), with every mesh under it (a zombie's body parts) moved along.
// Meshes under a crowd-driven object skip the physics steps' interpolation: the crowd, not the
// physics step, placed them.

#include <unordered_map>

#include "platform/render/Mat4.h"

namespace wm {

class Transform;

class CrowdGlide {
public:
    // The crowd-driven objects of Navigation::Main() at `fraction` of its step.
    void Gather(float fraction);
    void Clear() { m_shifts.clear(); }
    // The change from the world pose to the drawn one for what `t` belongs to: itself or its
    // nearest crowd-driven ancestor; null when nothing above it is crowd-driven.
    const Mat4* ShiftFor(const Transform& t) const;

private:
    std::unordered_map<const Transform*, Mat4> m_shifts;
};

}  // namespace wm

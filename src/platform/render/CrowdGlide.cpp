#include "platform/render/CrowdGlide.h"

#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace wm {

void CrowdGlide::Gather(float fraction) {
    m_shifts.clear();
    for (const NavMeshAgent* agent : NavMeshAgent::Active()) {
        Vec3 at;
        Quat turn;
        if (!agent->DrawPose(fraction, at, turn)) continue;
        const Transform& t = agent->transform();
        const Vec3 now = t.Position();
        const Quat nowTurn = t.Rotation();
        Mat4 shift;
        if (turn == nowTurn) {
            // The usual case (zombies turn themselves every frame): a plain slide.
            if (at != now) shift = Mat4::Translate(at - now);
        } else {
            // About the object's own origin, so that its children swing with it.
            shift = Mat4::Translate(at) * Mat4::Rotate(turn * nowTurn.Inverse()) * Mat4::Translate(now * -1.0f);
        }
        m_shifts[&t] = shift;
    }
}

const Mat4* CrowdGlide::ShiftFor(const Transform& t) const {
    if (m_shifts.empty()) return nullptr;
    for (const Transform* at = &t; at; at = at->Parent()) {
        const auto it = m_shifts.find(at);
        if (it != m_shifts.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace wm

#pragma once
// Where something was after its last two physics steps, so it can be drawn part of the way
// between them and glide at any frame rate. Something moved since its last step (by game
// code, each frame) is drawn where it is.

#include "platform/engine/Math.h"

namespace wm {

class Transform;

class StepPose {
public:
    // After a physics step.
    void Note(const Transform& t);
    // Forgets the history (newly shown: no earlier step to come from).
    void Reset() { m_has = false; }
    // The pose `fraction` (0..1) of the way from the step before the last to the last;
    // false when the transform has moved since the last step.
    bool Between(const Transform& t, float fraction, Vec3& position, Quat& rotation) const;

private:
    Vec3 m_position{}, m_prevPosition{};
    Quat m_rotation{}, m_prevRotation{};
    bool m_has = false;
};

}  // namespace wm

#pragma once
// Ready-made tweens of a scene object's transform: moves, rotations, scales and the
// punch scale. Each one targets the transform (TweenManager::Kill(&transform) stops
// it) and is linked to its object, so destroying the object kills the tween safely.

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace wm {

class Transform;

Tween TweenMove(Transform& transform, Vec3 end, float duration);
Tween TweenLocalMove(Transform& transform, Vec3 end, float duration);
// One axis of the local position; the other two stay free for other code.
Tween TweenLocalMoveX(Transform& transform, float end, float duration);
Tween TweenLocalMoveY(Transform& transform, float end, float duration);
// Shortest path from the rotation the tween starts with.
Tween TweenLocalRotate(Transform& transform, Quat end, float duration);
Tween TweenScale(Transform& transform, Vec3 end, float duration);
// Swings the local scale by `punch` around the scale it has now and returns to it.
Tween TweenPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

}  // namespace wm

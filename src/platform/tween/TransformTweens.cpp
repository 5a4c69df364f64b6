/*
 * Builds tweens that read and write one property of a Transform through a captured raw pointer.
 * Bind then makes the transform the target and its object the link. TweenManager::Update tests
 * that link before it steps a tween, so the pointer is not used there once the object is gone.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"

namespace wm {
namespace {

// Tween is a handle, so changing this copy still changes the one slot behind it.
Tween Bind(Tween tween, Transform& transform) {
    return tween.SetTarget(&transform).SetLink(transform.gameObject());
}

}  // namespace

// To only stores the getter; the start is read later, not at this call.
Tween TweenMove(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Bind(TweenManager::To([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration),
                transform);
}

Tween TweenLocalMove(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Bind(TweenManager::To([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
                                 duration),
                transform);
}

Tween TweenLocalMoveX(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Bind(TweenManager::To([t] { return t->LocalPosition().x; },
                                 [t](float x) {
                                     // Reading the whole position again at each write lets x and y
                                     // tweens run together: if y has just become 3, this write
                                     // keeps the 3.
                                     Vec3 p = t->LocalPosition();
                                     p.x = x;
                                     t->SetLocalPosition(p);
                                 },
                                 end, duration),
                transform);
}

Tween TweenLocalMoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Bind(TweenManager::To([t] { return t->LocalPosition().y; },
                                 [t](float y) {
                                     Vec3 p = t->LocalPosition();
                                     p.y = y;
                                     t->SetLocalPosition(p);
                                 },
                                 end, duration),
                transform);
}

// The end is brought to unit length first: w = 2 with x, y and z at 0 is stored as w = 1.
Tween TweenLocalRotate(Transform& transform, Quat end, float duration) {
    Transform* t = &transform;
    return Bind(TweenManager::To([t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
                                 end.Normalized(), duration),
                transform);
}

Tween TweenScale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Bind(TweenManager::To([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end,
                                 duration),
                transform);
}

Tween TweenPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    // Unlike the getters above, the base scale is read right here, so a delayed punch still swings
    // around the scale of this moment. Punch sets the target itself, which leaves just the link to
    // add.
    return TweenManager::Punch(&transform, [t](Vec3 v) { t->SetLocalScale(v); }, transform.LocalScale(), punch,
                               duration, vibrato, elasticity)
        .SetLink(transform.gameObject());
}

}  // namespace wm

/*
 * Turns a pointer drag into a unit direction and publishes it in the shared move or shoot fields,
 * as isShooting selects. BeginDrag brings the base to the pointer and fixes the start point, Drag
 * measures from that point and moves the knob, and DragEnd zeroes the direction and puts both
 * objects back. OnDisable goes through DragEnd too, so a stick hidden in mid-drag does not stay
 * pressed. The move stick also emits JOY_MOVE.
 */
#include "vehicle/JoyStick.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Widget.h"

namespace wm {

void JoyStick::ResetShared() {
    joyVec = {};
    shootVec = {};
    isMoveTouch = false;
    isShootTouch = false;
}

void JoyStick::Awake() {
    m_baseObject.Set(background ? background->gameObject() : nullptr);
    m_knobObject.Set(Stick ? Stick->gameObject() : nullptr);
}

Transform* JoyStick::Base() const { return m_baseObject ? background : nullptr; }
Transform* JoyStick::Knob() const { return m_knobObject ? Stick : nullptr; }

float JoyStick::BaseHeight() const {
    if (Transform* base = Base())
        if (const Widget* w = base->gameObject()->GetComponent<Widget>()) return w->size.y;
    return baseHeight;
}

void JoyStick::OnEnable() {
    if (Transform* base = Base()) base->SetLocalPosition(isShooting ? Vec3(200, -200, 0) : Vec3(-200, -200, 0));
}

void JoyStick::Start() {
    originPos = transform().Position();
    Transform* base = Base();
    if (!base) return;
    originRect = base->LocalPosition();
    base->gameObject()->SetActive(true);
    const Transform* parent = base->Parent();
    // Half the base height in world units, the farthest the knob may travel. Height 200 under a
    // parent scale of 1 gives 100: a 250 unit drag shows the knob at 100, a 40 unit drag at 40,
    // and the published direction has length 1 in both cases.
    Radius = BaseHeight() * 0.5f * (parent ? parent->LossyScale().x : 1.0f);
}

void JoyStick::BeginDrag(Vec2 pointerPosition) {
    m_dragging = true;
    if (Transform* base = Base()) {
        base->SetPosition({pointerPosition.x, pointerPosition.y, 0});
        base->gameObject()->SetActive(true);
    }
    Transform* knob = Knob();
    // Read after the base has moved, because the knob is its child and travels with it.
    StickFirstPos = knob ? knob->Position() : Vec3(pointerPosition.x, pointerPosition.y, 0);
}

void JoyStick::Drag(Vec2 pointerPosition) {
    const Vec3 p(pointerPosition.x, pointerPosition.y, 0);
    const Vec3 delta = p - StickFirstPos;
    // A first drag event right on the start point normalises to zero, never NaN.
    JoyVec = delta.Normalized();
    if (isShooting) {
        shootVec = JoyVec;
        isShootTouch = true;
    } else {
        joyVec = JoyVec;
        isMoveTouch = true;
        EventManager::emit(EVENT_TYPE::JOY_MOVE, this, true);
    }
    if (Transform* knob = Knob()) knob->SetPosition(StickFirstPos + JoyVec * std::min(delta.Length(), Radius));
}

void JoyStick::DragEnd() {
    m_dragging = false;
    JoyVec = {};
    if (isShooting) {
        shootVec = {};
        isShootTouch = false;
    } else {
        joyVec = {};
        isMoveTouch = false;
        EventManager::emit(EVENT_TYPE::JOY_MOVE, this, false);
    }
    if (Transform* knob = Knob()) knob->SetLocalPosition({});
    if (Transform* base = Base()) {
        base->SetLocalPosition(originRect);
        base->gameObject()->SetActive(true);
    }
}

void JoyStick::OnDisable() { DragEnd(); }

}  // namespace wm

/*
 * Turns a finger's drag into a shared direction for moving or shooting, and draws the ring and
 * knob that show it. A press moves the ring under the pointer and fixes the start point, each drag
 * event measures from that point and publishes, and the release clears what was published and
 * returns the ring to rest. A gamepad tilt only moves the knob; nothing here publishes it. Awake
 * must come first, because the widget lookups go through refs it sets.
 */
#include "world/JoyStick.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

void JoyStick::ResetShared() {
    joyVec = {};
    shootVec = {};
    isMoveTouch = false;
    isShootTouch = false;
}

void JoyStick::Awake() {
    // Base() and Knob() hand out their raw pointers only while these refs hold, so both are set
    // before EnsureWidgets, which would otherwise find no base and stop early.
    m_baseObject.Set(background ? background->gameObject() : nullptr);
    m_knobObject.Set(Stick ? Stick->gameObject() : nullptr);
    EnsureWidgets();
}

Transform* JoyStick::Base() const { return m_baseObject ? background : nullptr; }
Transform* JoyStick::Knob() const { return m_knobObject ? Stick : nullptr; }

Widget* JoyStick::BaseWidget() const {
    const Transform* base = Base();
    return base ? base->gameObject()->GetComponent<Widget>() : nullptr;
}

Widget* JoyStick::KnobWidget() const {
    const Transform* knob = Knob();
    return knob ? knob->gameObject()->GetComponent<Widget>() : nullptr;
}

float JoyStick::Alpha() const { return m_group ? m_group->alpha : 1.0f; }

// Settings are clamped on the way in: a fade time of -1 becomes 0, which FadeTo takes as an
// immediate change.
void JoyStick::EnsureWidgets() {
    const SceneData& data = SceneData::Get("JoyStick");
    m_idleAlpha = Clamp01(data.Float("JoyStick", "idleAlpha", m_idleAlpha));
    m_activeAlpha = Clamp01(data.Float("JoyStick", "activeAlpha", m_activeAlpha));
    m_fadeTime = std::max(0.0f, data.Float("JoyStick", "fadeTime", m_fadeTime));

    if (!GetComponent<Widget>()) {
        // The touch area: this stick's half of the screen.
        Widget* area = gameObject()->AddComponent<Widget>();
        area->anchorMin = {isShooting ? 0.5f : 0.0f, 0.0f};
        area->anchorMax = {isShooting ? 1.0f : 0.5f, 1.0f};
        area->size = {0, 0};
    }
    Transform* base = Base();
    if (!base) return;
    if (!base->gameObject()->GetComponent<Widget>()) {
        Image* ring = base->gameObject()->AddComponent<Image>();
        ring->SetSprite("UI/Ring");
        const float size = std::max(1.0f, data.Float("JoyStick", "baseSize", 200));
        ring->size = {size, size};
        ring->color = data.ColorValue("JoyStick", "ringColor", Color(1, 1, 1, 0.8f));
        ring->raycastTarget = false;
    }
    m_group.Set(base->gameObject()->GetComponent<CanvasGroup>());
    if (!m_group) m_group.Set(base->gameObject()->AddComponent<CanvasGroup>());
    m_group->alpha = m_idleAlpha;
    if (Transform* knob = Knob(); knob && !knob->gameObject()->GetComponent<Widget>()) {
        Image* dot = knob->gameObject()->AddComponent<Image>();
        dot->SetSprite("UI/Circle");
        const float size = std::max(1.0f, data.Float("JoyStick", "knobSize", 84));
        dot->size = {size, size};
        dot->color = data.ColorValue("JoyStick", "knobColor", Color(1, 1, 1, 0.9f));
        dot->raycastTarget = false;
    }
}

// A zero scale is replaced by 1, because PlaceKnob divides by both components.
Vec2 JoyStick::BaseScale() const {
    const Widget* base = BaseWidget();
    const Vec2 s = base ? base->PixelScale() : Vec2{1, 1};
    return {s.x != 0 ? s.x : 1.0f, s.y != 0 ? s.y : 1.0f};
}

// A ring 200 units high at a scale of 1.5 gives 200 * 0.5 * 1.5 = 150 pixels. With no base widget
// the current Radius is kept.
float JoyStick::MeasureRadius() const {
    const Widget* base = BaseWidget();
    return base ? base->size.y * 0.5f * BaseScale().x : Radius;
}

void JoyStick::OnEnable() {
    // The rest places are (-200, -200) and (200, -200) with y up: below the area's centre.
    if (Widget* base = BaseWidget()) base->offset = RestOffset(isShooting);
}

void JoyStick::Start() {
    originPos = transform().Position();
    Widget* base = BaseWidget();
    if (!base) return;
    // Expects OnEnable to have put the base at its rest offset already; DragEnd returns it here.
    originRect = {base->offset.x, base->offset.y, 0};
    base->gameObject()->SetActive(true);
    Radius = MeasureRadius();
}

// Offsets are in reference units: 75 pixels at a scale of 1.5 become 50.
void JoyStick::PlaceKnob(Vec2 pixelsFromCentre) {
    Widget* knob = KnobWidget();
    if (!knob) return;
    const Vec2 scale = BaseScale();
    knob->offset = {pixelsFromCentre.x / scale.x, pixelsFromCentre.y / scale.y};
}

void JoyStick::FadeTo(bool active) {
    CanvasGroup* group = m_group.Get();
    if (!group) return;
    const float target = active ? m_activeAlpha : m_idleAlpha;
    // A fade still running would keep writing alpha against the new one.
    TweenManager::Kill(group);
    if (m_fadeTime <= 0 || !IsActiveAndEnabled()) {
        group->alpha = target;
        return;
    }
    // Real time: the rings answer the finger even while the game is slowed.
    TweenFade(*group, target, m_fadeTime).SetUpdate(true);
}

// Publishes nothing: the shared fields change only with the first Drag, so a press that never
// moves leaves them released.
void JoyStick::BeginDrag(Vec2 pointerPosition) {
    m_dragging = true;
    m_tilted = false;
    // The screen may have been resized since the last press.
    if (BaseWidget()) Radius = MeasureRadius();
    if (Widget* base = BaseWidget()) {
        base->offset = ScreenToWidgetOffset(*base, pointerPosition);
        base->gameObject()->SetActive(true);
    }
    // The knob starts on the base's centre, which is now under the pointer.
    PlaceKnob({});
    StickFirstPos = {pointerPosition.x, pointerPosition.y, 0};
    FadeTo(true);
}

// The published direction has length 1 however short the drag, unless it is zero; only the knob
// shows the distance, up to Radius. With Radius 80, a drag from (300, 400) to (360, 320) gives
// delta (60, -80), length 100 and dir (0.6, -0.8): JoyVec becomes (0.6, 0.8, 0) and the knob goes
// to (48, -64).
void JoyStick::Drag(Vec2 pointerPosition) {
    const Vec2 delta = pointerPosition - Vec2{StickFirstPos.x, StickFirstPos.y};
    // A first drag event right on the start point normalises to zero, never NaN.
    const Vec2 dir = delta.Normalized();
    JoyVec = {dir.x, -dir.y, 0};
    if (isShooting) {
        shootVec = JoyVec;
        isShootTouch = true;
    } else {
        joyVec = JoyVec;
        isMoveTouch = true;
        EventManager::emit(EVENT_TYPE::JOY_MOVE, this, true);
    }
    PlaceKnob(dir * std::min(delta.Length(), Radius));
}

// Also runs from OnDisable when no drag is going on; the move stick emits JOY_MOVE with false then
// too.
void JoyStick::DragEnd() {
    m_dragging = false;
    m_byPointer = false;
    m_tilted = false;
    JoyVec = {};
    if (isShooting) {
        shootVec = {};
        isShootTouch = false;
    } else {
        joyVec = {};
        isMoveTouch = false;
        EventManager::emit(EVENT_TYPE::JOY_MOVE, this, false);
    }
    PlaceKnob({});
    if (Widget* base = BaseWidget()) {
        base->offset = {originRect.x, originRect.y};
        base->gameObject()->SetActive(true);
    }
    FadeTo(false);
}

// Fades only when the tilt starts or ends, so repeated calls do not restart the tween. A tilt of
// (0, 1) with Radius 100 puts the knob at (0, -100), upward on a y-down screen.
void JoyStick::ShowTilt(Vec2 tilt) {
    if (m_dragging) return;
    if (tilt.SqrLength() <= 0) {
        if (!m_tilted) return;
        m_tilted = false;
        PlaceKnob({});
        FadeTo(false);
        return;
    }
    if (!m_tilted) {
        m_tilted = true;
        if (BaseWidget()) Radius = MeasureRadius();
        FadeTo(true);
    }
    PlaceKnob(Vec2{tilt.x, -tilt.y} * Radius);
}

void JoyStick::OnPointerDown(const PointerEventData& e) {
    // A second finger on a held stick is ignored; the first keeps it.
    if (m_byPointer) return;
    BeginDrag(e.position);
    m_byPointer = true;
    m_pointerId = e.pointerId;
}

void JoyStick::OnDrag(const PointerEventData& e) {
    if (!m_byPointer || e.pointerId != m_pointerId) return;
    Drag(e.position);
}

void JoyStick::OnPointerUp(const PointerEventData& e) {
    if (!m_byPointer || e.pointerId != m_pointerId) return;
    DragEnd();
}

// Clears the shared direction and touch flag, which would otherwise stay held if the stick is
// switched off mid-drag.
void JoyStick::OnDisable() { DragEnd(); }

}  // namespace wm

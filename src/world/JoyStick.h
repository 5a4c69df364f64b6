#pragma once
// One on-screen stick. The move stick steers the car, the aim stick aims the turret and
// holds the trigger; both publish through the shared fields below, which the movement
// and the weapon read every step.
//
// The stick's object is its touch area (a widget over its half of the joystick screen),
// the base ring is a child widget and the knob a widget under the base. Pointer
// positions and the knob's travel are screen pixels, y down, as the widgets have them;
// the published directions are x right, y up, so a drag upward reads +y.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/widgets/PointerEvents.h"

namespace wm {

class CanvasGroup;
class Image;
class Transform;
class Widget;

class JoyStick : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // The stick object carries the base as a child and the base carries the knob. Either
    // may come without a widget: the stick then draws its own ring and knob.
    Transform* background = nullptr;
    bool isShooting = false;
    Transform* Stick = nullptr;
    Vec3 StickFirstPos;  // screen pixels
    Vec3 JoyVec;
    float Radius = 0;  // screen pixels
    Vec3 originPos;
    Vec3 originRect;  // the base's offset at rest, reference units

    static inline Vec3 joyVec{};
    static inline Vec3 shootVec{};
    static inline bool isMoveTouch = false;
    static inline bool isShootTouch = false;
    // Back to released (tests, scene resets).
    static void ResetShared();

    // Where the base rests, relative to the centre of its touch area (reference units,
    // y down: the rings sit low, the move stick to the left, the aim stick to the right).
    static Vec2 RestOffset(bool shooting) { return {shooting ? 200.0f : -200.0f, 200.0f}; }

    void BeginDrag(Vec2 pointerPosition);
    void Drag(Vec2 pointerPosition);
    void DragEnd();
    bool IsDragging() const { return m_dragging; }
    // Shows a gamepad's tilt (x right, y up, length <= 1) on the knob at the rest ring;
    // a finger on the stick wins.
    void ShowTilt(Vec2 tilt);

    Widget* BaseWidget() const;
    Widget* KnobWidget() const;
    // Opacity of the base and knob now (idle rings are faded).
    float Alpha() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void EnsureWidgets();
    // Pixels of the base's radius at the current screen scale.
    float MeasureRadius() const;
    // Pixels per reference unit inside the base (where the knob moves).
    Vec2 BaseScale() const;
    void PlaceKnob(Vec2 pixelsFromCentre);
    void FadeTo(bool active);
    // The base and knob as long as they live: a scene tear-down may free them before this.
    Transform* Base() const;
    Transform* Knob() const;

    Ref<GameObject> m_baseObject;
    Ref<GameObject> m_knobObject;
    Ref<CanvasGroup> m_group;
    bool m_dragging = false;
    bool m_tilted = false;
    int m_pointerId = 0;
    bool m_byPointer = false;
    float m_idleAlpha = 0.35f;
    float m_activeAlpha = 0.9f;
    float m_fadeTime = 0.15f;
};

}  // namespace wm

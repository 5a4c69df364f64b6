#pragma once
// One on-screen stick. The move stick steers the car, the aim stick aims the turret and
// holds the trigger; both publish through the shared fields below, which the movement
// and the weapon read every step. Positions are screen units, x right and y up (the
// input module's pointer space), so a drag's direction is the stick's direction.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace wm {

class Transform;

class JoyStick : public Component {
public:
    // The stick object carries the base as a child and the base carries the knob.
    Transform* background = nullptr;
    bool isShooting = false;
    Transform* Stick = nullptr;
    Vec3 StickFirstPos;
    Vec3 JoyVec;
    float Radius = 0;
    Vec3 originPos;
    Vec3 originRect;
    // Height of the base ring in screen units when it carries no widget.
    float baseHeight = 200;

    static inline Vec3 joyVec{};
    static inline Vec3 shootVec{};
    static inline bool isMoveTouch = false;
    static inline bool isShootTouch = false;
    // Back to released (tests, scene resets).
    static void ResetShared();

    void BeginDrag(Vec2 pointerPosition);
    void Drag(Vec2 pointerPosition);
    void DragEnd();
    bool IsDragging() const { return m_dragging; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    float BaseHeight() const;
    // The base and knob as long as they live: a scene tear-down may free them before this.
    Transform* Base() const;
    Transform* Knob() const;
    Ref<GameObject> m_baseObject;
    Ref<GameObject> m_knobObject;
    bool m_dragging = false;
};

}  // namespace wm

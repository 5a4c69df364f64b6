#pragma once
// Drives a car's rigid body on each physics step: the keyboard axes set velocity and
// heading, then the move stick pushes the car along its forward and turns it to face
// the stick at once.

#include "platform/engine/Component.h"

namespace wm {

class Rigidbody;

class CarMovement : public Component {
public:
    float m_Speed = 12;
    float m_TurnSpeed = 180;
    float curSpeed = 0;
    float m_addSpeed = 0;
    Rigidbody* rigidbody = nullptr;

    bool Stop() const { return m_stop; }
    void SetStop(bool stop) { m_stop = stop; }

    void Init(float speed);
    void SpeedUp(float rate);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool m_stop = false;
};

}  // namespace wm

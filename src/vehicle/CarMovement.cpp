/*
 * Moves the car in the physics step from two inputs, handled one after the other: keyboard axes
 * set the body's velocity and rotation, and the touch stick then shifts its position and turns it.
 * Both use the base speed plus the bonus from SpeedUp. Init restarts the speeds and lifts a stop.
 */
#include "vehicle/CarMovement.h"

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "world/JoyStick.h"

namespace wm {

// The current field values serve as fallbacks for entries missing from the scene data.
void CarMovement::Awake() {
    if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
    const SceneData& data = SceneData::Get("Car");
    m_Speed = data.Float("CarMovement", "m_Speed", m_Speed);
    m_TurnSpeed = data.Float("CarMovement", "m_TurnSpeed", m_TurnSpeed);
    curSpeed = m_Speed;
}

void CarMovement::Init(float speed) {
    m_Speed = speed;
    m_addSpeed = 0;
    curSpeed = speed;
    m_stop = false;
}

// The rate is a share of the base speed: 0.25 on a base of 12 adds 3 and gives 15. Since the base
// itself is not changed, a second call replaces the first bonus instead of adding to it.
void CarMovement::SpeedUp(float rate) {
    m_addSpeed = m_Speed * rate;
    curSpeed = m_Speed + m_Speed * rate;
}

void CarMovement::FixedUpdate() {
    if (m_stop || !rigidbody) return;
    const float speed = m_Speed + m_addSpeed;
    const float dt = Time::FixedDeltaTime();

    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    if (h != 0 || v != 0) {
        const Vec3 dir(h, 0, v);
        rigidbody->SetVelocity(dir * speed);
        rigidbody->SetRotation(Quat::LookRotation(dir));
    }

    if (!JoyStick::isMoveTouch) return;
    const Vec3 joy = JoyStick::joyVec;
    // The heading is flattened to the ground and brought back to length 1, so only the stick's
    // length, the speed and the step time decide the distance.
    const Vec3 forward = (rigidbody->Rotation() * Vec3::Forward()).Flat().Normalized();
    const Vec3 d = forward * joy.Length() * speed * dt;
    const Vec3 p = rigidbody->Position();
    rigidbody->MovePosition({p.x + d.x, 0, p.z + d.z});
    // A stick lying exactly on an axis keeps the heading: the turn is skipped then.
    if (joy.x == 0 || joy.y == 0) return;
    // The stick's y becomes world z. LookRotation depends only on the direction of its argument,
    // not on its length.
    rigidbody->MoveRotation(Quat::LookRotation({joy.x * m_TurnSpeed * dt, 0, joy.y * m_TurnSpeed * dt}));
}

}  // namespace wm

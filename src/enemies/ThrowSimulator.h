#pragma once
// Moves an object along a ballistic arc from a start point to an end point that it
// reaches on the falling branch, peaking at an absolute height. Thrown zombie
// projectiles fly with it.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace wm {

class ThrowSimulator : public Component {
public:
    Transform* bullet = nullptr;
    float tx = 0, ty = 0, tz = 0;
    float v = 0;  // not used
    float g = 9.8f;
    float elapsed_time = 0;
    float max_height = 0;
    float t = 0;  // not used
    Vec3 start_pos;
    Vec3 end_pos;
    float dat = 0;

    // Puts `bulletTrans` at `startPos` and flies it to `endPos`. False (and nothing moves)
    // when the arc has no flight time: a zero or negative gravity, or an end point that
    // the arc cannot come down to.
    bool Shoot(Transform* bulletTrans, Vec3 startPos, Vec3 endPos, float gravity, float maxHeight,
               std::function<void()> onComplete = {});
    // Ends the flight in progress without calling its completion.
    void Stop();
    bool IsFlying() const { return IsRoutineRunning(m_flight); }
    // The point of the arc `time` seconds after the launch.
    Vec3 PointAt(float time) const;

protected:
    void OnDisable() override { Stop(); }

private:
    Routine Flight();

    Ref<GameObject> m_bulletObject;
    std::function<void()> m_onComplete;
    RoutineHandle m_flight = 0;
};

}  // namespace wm

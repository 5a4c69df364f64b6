/*
 * Solves a ballistic throw from its apex height, then flies it frame by frame. Shoot derives the
 * launch speeds and flight time, stores them and starts the Flight routine, which samples PointAt
 * until the time is up and then calls the completion. One flight runs at a time, since they share
 * the same fields.
 */
#include "enemies/ThrowSimulator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace wm {

namespace {

// A square root of a slightly negative number (rounding, or a start above the apex)
// is taken as zero rather than NaN.
float SafeSqrt(float value) { return std::sqrt(std::max(value, 0.0f)); }

}  // namespace

bool ThrowSimulator::Shoot(Transform* bulletTrans, Vec3 startPos, Vec3 endPos, float gravity, float maxHeight,
                           std::function<void()> onComplete) {
    // The earlier flight ends first, even if the new throw is then refused.
    Stop();
    const float upSpeed = SafeSqrt(2 * gravity * (maxHeight - startPos.y));
    // Time up plus time down, from the falling root of the height equation. With gravity 10, start
    // height 0, apex 5 and end height 3.75, upSpeed is 10 and the time is (10 + 5) / 10 = 1.5 s.
    const float flightTime = gravity > 0 ? (upSpeed + SafeSqrt(upSpeed * upSpeed - 2 * gravity * (endPos.y - startPos.y))) / gravity : 0.0f;
    // Written as a negated comparison so that NaN is refused too. What passes is above zero, which
    // the divisions by dat below rely on.
    if (!(flightTime > kEpsilon) || !std::isfinite(flightTime)) {
        Log::Warning("ThrowSimulator: no flight time for this arc (gravity " + std::to_string(gravity) +
                     ", apex " + std::to_string(maxHeight) + "); throw refused");
        return false;
    }
    bullet = bulletTrans;
    m_bulletObject = bulletTrans ? bulletTrans->gameObject() : nullptr;
    start_pos = startPos;
    end_pos = endPos;
    g = gravity;
    max_height = maxHeight;
    m_onComplete = std::move(onComplete);
    if (bullet) bullet->SetPosition(startPos);
    ty = upSpeed;
    dat = flightTime;
    tx = (endPos.x - startPos.x) / dat;
    tz = (endPos.z - startPos.z) / dat;
    elapsed_time = 0;
    m_flight = StartRoutine(Flight());
    return true;
}

void ThrowSimulator::Stop() {
    StopRoutine(m_flight);
    m_flight = 0;
}

// Computed from the launch values instead of added up step by step, so the frame rate does not
// bend the arc.
Vec3 ThrowSimulator::PointAt(float time) const {
    return {start_pos.x + time * tx, start_pos.y + time * ty - 0.5f * g * time * time, start_pos.z + time * tz};
}

Routine ThrowSimulator::Flight() {
    while (true) {
        elapsed_time += Time::DeltaTime();
        const Vec3 p = PointAt(elapsed_time);
        // Guards the raw bullet pointer: once the object is gone nothing is moved, but the clock
        // runs on and the completion is still called.
        if (m_bulletObject) {
            // Turned before it is moved, while p still lies ahead; after the move there would be
            // no direction left to face.
            bullet->LookAt(p);
            bullet->SetPosition(p);
        }
        if (elapsed_time < dat) {
            co_await Wait::Frame();
            continue;
        }
        if (m_onComplete) {
            // Taken out first: the completion may start another throw.
            auto done = std::move(m_onComplete);
            // A moved-from std::function has an unspecified state, so it is emptied explicitly.
            m_onComplete = {};
            done();
        }
        co_return;
    }
}

}  // namespace wm

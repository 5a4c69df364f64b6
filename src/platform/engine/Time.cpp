/*
 * Holds the process's frame clock: BeginFrame turns one real frame length into scaled and unscaled
 * deltas and adds them to the running totals the getters return. It must run once per frame,
 * before anything reads the time.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace wm {
namespace {

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    // Totals are doubles so that small frame lengths still register after hours of adding.
    double gameTime = 0;
    double realTime = 0;
    uint64_t frames = 0;
    float scale = 1;
    float fixedDelta = 0.02f;
    int targetFps = 0;
};

TimeState& S() {
    static TimeState s;
    return s;
}

}  // namespace

float Time::DeltaTime() { return S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
double Time::GameTime() { return S().gameTime; }
double Time::RealTime() { return S().realTime; }
uint64_t Time::FrameCount() { return S().frames; }
float Time::TimeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return S().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDelta = std::max(0.001f, seconds); }
int Time::TargetFrameRate() { return S().targetFps; }
void Time::SetTargetFrameRate(int fps) { S().targetFps = std::max(0, fps); }
// A cap of 50 gives 0.02 s.
float Time::VirtualFrameSeconds() { return S().targetFps > 0 ? 1.0f / static_cast<float>(S().targetFps) : 1.0f / 60.0f; }

void Time::BeginFrame(float realFrameSeconds) {
    TimeState& s = S();
    // A long stall (a debugger, a dragged window) must not become one giant game step.
    s.unscaledDelta = std::clamp(realFrameSeconds, 0.0f, 0.25f);
    // A 2 s stall at scale 0.5 gives 0.25 unscaled and 0.125 scaled. Both totals add these clamped
    // values, so RealTime falls behind a wall clock after a stall.
    s.delta = s.unscaledDelta * s.scale;
    s.gameTime += s.delta;
    s.realTime += s.unscaledDelta;
    ++s.frames;
}

void Time::Reset() {
    // Scale, physics step and frame cap return to their defaults too.
    S() = TimeState{};
}

}  // namespace wm

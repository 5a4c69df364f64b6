#pragma once
// Frame and game time. The frame loop feeds it one frame duration at a time:
// from a virtual clock in tests and headless runs, from the real clock in a window.

#include <cstdint>

namespace wm {

class Time {
public:
    // Game-time seconds of this frame (frame duration x time scale).
    static float DeltaTime();
    // Real seconds of this frame, whatever the time scale.
    static float UnscaledDeltaTime();
    // Game seconds since the engine started.
    static double GameTime();
    // Real seconds since the engine started.
    static double RealTime();
    static uint64_t FrameCount();

    // 0 stops game time, physics, game-time waits and named calls; frame and real-time waits still run.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Length of one physics step in game seconds.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // Frame-rate cap; also the virtual clock's frame length when headless. 0 = uncapped (60 virtual).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The frame length the virtual clock uses for the current cap.
    static float VirtualFrameSeconds();

    // Frame loop only.
    static void BeginFrame(float realFrameSeconds);
    static void Reset();
};

}  // namespace wm

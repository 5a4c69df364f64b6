#pragma once
// The process-wide tween runner. The frame loop calls Update once per frame with
// the game-time and real-time lengths of the frame; tweens marked SetUpdate(true)
// run on real time. Fills, slider values and alphas are float tweens.
//
//   TweenManager::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.4f)
//       .SetEase(Ease::OutCubic).SetTarget(&fill);
//
// Setters are called only from Update (and Kill(complete)). A setter that points into
// a scene object should be linked to it (SetLink): the tween then dies silently,
// without callbacks, once the object is destroyed. Unlinked, kill it by target first.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace wm {

class TweenManager {
public:
    static void Update(float gameDelta, float realDelta);
    // Runs Update late in every engine frame (after LateUpdate). Idempotent; making
    // the first tween calls it, so game code never needs to.
    static void InstallEngineSystem();

    // From the getter's value when the tween starts (after its delay) to `end`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Rotations take the shortest path.
    static Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration);

    static Tween FromTo(float start, float end, float duration, std::function<void(float)> setter);
    static Tween FromTo(Vec2 start, Vec2 end, float duration, std::function<void(Vec2)> setter);
    static Tween FromTo(Vec3 start, Vec3 end, float duration, std::function<void(Vec3)> setter);
    static Tween FromTo(Color start, Color end, float duration, std::function<void(Color)> setter);
    static Tween FromTo(Quat start, Quat end, float duration, std::function<void(Quat)> setter);

    // Shakes `base` toward `base + punch` and back in decaying swings, ending on
    // `base`. vibrato: swings per second; elasticity 0..1: how far each swing goes
    // past `base` the other way. Linear ease unless changed.
    static Tween Punch(const void* target, std::function<void(Vec3)> setter, Vec3 base, Vec3 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);

    static Sequence MakeSequence();

    // Top-level tweens whose target is `target`, and sequences holding a tween of
    // it. Returns how many were stopped.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target) { return Kill(target, true); }
    static void KillAll(bool complete = false);
    static bool IsTweening(const void* target);

    // Live top-level tweens and sequences.
    static int ActiveCount();
    // Slots ever made: stays flat once the game has warmed up.
    // Room for `slots` tweens without allocating: a crowd's hit flashes start many in one frame.
    // Slots made here are handed out only after the released ones, lowest first, as new ones were.
    static void Reserve(size_t slots);
    static size_t SlotCount();

    // Drops everything without callbacks (tests, shutdown).
    static void Reset();

private:
    static Tween Handle(uint32_t index);
};

}  // namespace wm

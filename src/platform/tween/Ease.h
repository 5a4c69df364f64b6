#pragma once
// Easing curves: map a tween's time fraction (0..1) to its progress.
// Every curve runs from 0 at t = 0 to 1 at t = 1. Back and Elastic overshoot;
// Flash reaches the end early, dips back halfway and lands on the end again.

#include <cstdint>

namespace wm {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // Hit flash: a blink onto the end value.
    Flash,
    // Slams into the end value (speeds up all the way), and its mirror.
    InFlash, OutFlash,
    // What a tween uses unless told otherwise.
    Default = OutQuad,
};

// Progress of `ease` at time fraction t (clamped to 0..1).
float EvaluateEase(Ease ease, float t);

}  // namespace wm

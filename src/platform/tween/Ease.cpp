#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace wm {
namespace {

template <typename Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

// A blink that lands on the end value: snaps there in the first third, dips back
// halfway, and settles. Ending on the end value matters: the hit flash tweens the
// body back to white with this curve and must finish white.
float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }

float FlashCurve(float t) {
    constexpr float kThird = 1.0f / 3.0f;
    if (t < kThird) {
        const float u = t / kThird;
        return 1.0f - (1.0f - u) * (1.0f - u);
    }
    if (t < 2.0f * kThird) return 1.0f - 0.5f * Smooth((t - kThird) / kThird);
    return 0.5f + 0.5f * Smooth(std::min(1.0f, (t - 2.0f * kThird) / kThird));
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    using E = tweeny::easing;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return Run(E::linear, t);
        case Ease::InSine: return Run(E::sinusoidalIn, t);
        case Ease::OutSine: return Run(E::sinusoidalOut, t);
        case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
        case Ease::InQuad: return Run(E::quadraticIn, t);
        case Ease::OutQuad: return Run(E::quadraticOut, t);
        case Ease::InOutQuad: return Run(E::quadraticInOut, t);
        case Ease::InCubic: return Run(E::cubicIn, t);
        case Ease::OutCubic: return Run(E::cubicOut, t);
        case Ease::InOutCubic: return Run(E::cubicInOut, t);
        case Ease::InQuart: return Run(E::quarticIn, t);
        case Ease::OutQuart: return Run(E::quarticOut, t);
        case Ease::InOutQuart: return Run(E::quarticInOut, t);
        case Ease::InQuint: return Run(E::quinticIn, t);
        case Ease::OutQuint: return Run(E::quinticOut, t);
        case Ease::InOutQuint: return Run(E::quinticInOut, t);
        // The exponential curves never quite reach their ends; pin them so a
        // finished tween sits exactly on its end value.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : Run(E::exponentialIn, t));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : Run(E::exponentialOut, t));
        case Ease::InOutExpo: return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : Run(E::exponentialInOut, t));
        case Ease::InCirc: return Run(E::circularIn, t);
        case Ease::OutCirc: return Run(E::circularOut, t);
        case Ease::InOutCirc: return Run(E::circularInOut, t);
        case Ease::InBack: return Run(E::backIn, t);
        case Ease::OutBack: return Run(E::backOut, t);
        case Ease::InOutBack: return Run(E::backInOut, t);
        case Ease::InElastic: return Run(E::elasticIn, t);
        case Ease::OutElastic: return Run(E::elasticOut, t);
        case Ease::InOutElastic: return Run(E::elasticInOut, t);
        case Ease::InBounce: return Run(E::bounceIn, t);
        case Ease::OutBounce: return Run(E::bounceOut, t);
        case Ease::InOutBounce: return Run(E::bounceInOut, t);
        case Ease::Flash: return FlashCurve(t);
        case Ease::InFlash: return Run(E::cubicIn, t);
        case Ease::OutFlash: return Run(E::cubicOut, t);
    }
    return t;
}

}  // namespace wm

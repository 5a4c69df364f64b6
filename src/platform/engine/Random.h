#pragma once
// The one seeded random source of the process. Our own generator and
// distributions, so a seed gives the same numbers on every machine and library.

#include <cstdint>

#include "platform/engine/Math.h"

namespace wm {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1).
    static float Value();
    // Uniform point inside the unit sphere.
    static Vec3 InsideUnitSphere();
    // Uniform point inside the unit circle on x-y.
    static Vec2 InsideUnitCircle();

    static uint64_t NextU64();
};

}  // namespace wm

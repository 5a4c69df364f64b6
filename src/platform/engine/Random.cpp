/*
 * Supplies the random numbers from one shared generator that starts with seed 0, so an unseeded
 * run repeats the same sequence. Every draw passes through NextU64 and advances that state, so
 * adding or reordering calls changes all later results for a given seed.
 */
#include "platform/engine/Random.h"

namespace wm {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
    uint64_t s[4];
    uint64_t seed = 0;
};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

Generator MakeGenerator(uint64_t seed) {
    Generator g{};
    g.seed = seed;
    uint64_t x = seed;
    // SplitMix advances x on each call, giving four different words even for seed 0; an all-zero
    // state would produce only zeros.
    for (uint64_t& v : g.s) v = SplitMix(x);
    return g;
}

Generator& Gen() {
    static Generator g = MakeGenerator(0);
    return g;
}

}  // namespace

void Random::Seed(uint64_t seed) { Gen() = MakeGenerator(seed); }

uint64_t Random::CurrentSeed() { return Gen().seed; }

uint64_t Random::NextU64() {
    Generator& g = Gen();
    // Taken from the state before it is stepped. The updates below use words already changed above
    // them, so their order matters.
    const uint64_t result = Rotl(g.s[1] * 5, 7) * 9;
    const uint64_t t = g.s[1] << 17;
    g.s[2] ^= g.s[0];
    g.s[3] ^= g.s[1];
    g.s[1] ^= g.s[2];
    g.s[0] ^= g.s[3];
    g.s[2] ^= t;
    g.s[3] = Rotl(g.s[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits: every value exactly representable, never 1.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing and leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed an int. Range(3, 7) has span 4, so a draw of 10
    // gives 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 lets the largest draw give 1, so the upper end is included, unlike
    // Value().
    const float u = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * u;
}

Vec3 Random::InsideUnitSphere() {
    // Rejection sampling keeps the distribution uniform.
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // About 52% of the cube's points pass, so the number of draws used varies.
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

}  // namespace wm

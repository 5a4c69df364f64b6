// Cost of a frame full of impact effects: the bullet-hit pool at its initial size,
// every effect bursting at once, simulated for a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/particles/ParticleSystem.h"

namespace {

void BM_ImpactPoolSecond(benchmark::State& state) {
    wm::ParticleSettings st;
    st.duration = 0.2f;
    st.emissionRate = 0;
    st.bursts = {{0.0f, 12}};
    st.startLifetimeMin = 0.3f;
    st.startLifetimeMax = 0.6f;
    st.shape = wm::EmitShape::Sphere;
    st.radius = 0.3f;
    st.gravity = {0, -9.8f, 0};
    st.colorOverLife = {{0, wm::Color::White()}, {1, wm::Color::Clear()}};
    st.maxParticles = 16;
    std::vector<std::unique_ptr<wm::ParticleSystem>> pool;
    for (int i = 0; i < state.range(0); ++i) pool.push_back(std::make_unique<wm::ParticleSystem>(st));
    wm::Random::Seed(1);
    for (auto _ : state) {
        for (auto& ps : pool) ps->Play();
        for (int frame = 0; frame < 40; ++frame) wm::ParticleSystem::SimulateAll(0.025f, 0.025f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 12);
}
BENCHMARK(BM_ImpactPoolSecond)->Arg(100)->Arg(400);

}  // namespace

BENCHMARK_MAIN();

/*
 * Checks when particles are born, move, collide and die, and when a system reports that it has
 * stopped. Systems built as locals are advanced by hand, with Simulate on one or SimulateAll on
 * the whole set, while those added to a GameObject run through Engine::StepFrames along with
 * activation, position and time scale. The expected counts come from the burst or rate, the
 * duration and the lifetime, mostly measured in steps of 0.02 s. The random generator, the world
 * collision hook and the time scale are shared by the tests, so the fixture seeds the first before
 * a test and resets the other two after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Random.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {
namespace {

// A one-shot impact: a burst at the start, no stream, fixed lifetime.
ParticleSettings Impact(int burst = 12, float lifetime = 0.5f) {
    ParticleSettings st;
    st.duration = 0.2f;
    st.emissionRate = 0;
    st.bursts = {{0.0f, burst}};
    // Equal minimum and maximum leave no random spread, so the frame of death can be computed: 0.5
    // s is 25 steps of 0.02 s.
    st.startLifetimeMin = st.startLifetimeMax = lifetime;
    st.shape = EmitShape::Sphere;
    st.radius = 0.5f;
    return st;
}

class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Random::Seed(7);
    }
    void TearDown() override {
        // The hook is static and may hold a lambda with a captured GameObject pointer, so it is
        // dropped before the base teardown and cannot reach the next test.
        ParticleSystem::SetWorldCollision(nullptr);
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
};

TEST_F(ParticleTest, BurstsFireOncePerCycleAndLoopingRefiresThem) {
    struct Case {
        bool loop;
        float seconds;
        int expectedEmitted;
    };
    // Bursts at 0 and 0.5 of a 1 s cycle; particles outlive the test so counts add up.
    for (const Case c : {Case{false, 3.0f, 8}, Case{true, 2.9f, 4 * 3 + 4 * 3}}) {
        // The looping case starts cycles at 0, 1 and 2 s, with second bursts at 0.5, 1.5 and 2.5
        // s: six bursts of 4 make 24. Ending at 2.9 s keeps clear of the burst due at 3 s. The
        // one-shot case gets its two bursts and no more, 8 in all.
        ParticleSettings st;
        st.duration = 1.0f;
        st.loop = c.loop;
        st.emissionRate = 0;
        st.bursts = {{0.0f, 4}, {0.5f, 4}};
        st.startLifetimeMin = st.startLifetimeMax = 100;
        st.startSpeedMin = st.startSpeedMax = 0;
        ParticleSystem ps(st);
        ps.Play();
        // Adding 0.5 before the cast rounds to the nearest step, so a float quotient just under
        // 145 or 150 does not lose one.
        for (int i = 0; i < static_cast<int>(c.seconds / 0.02f + 0.5f); ++i) ps.Simulate(0.02f);
        EXPECT_EQ(ps.ParticleCount(), c.expectedEmitted) << "loop=" << c.loop;
        // Playing means still emitting: the one-shot system has ended here although its particles
        // live on.
        EXPECT_EQ(ps.IsPlaying(), c.loop);
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheirLifetimeAndTheStreamFollowsTheRate) {
    ParticleSettings st;
    st.duration = 1.0f;
    st.emissionRate = 50;
    st.startLifetimeMin = st.startLifetimeMax = 0.3f;
    ParticleSystem ps(st);
    ps.Play();
    for (int i = 0; i < 25; ++i) ps.Simulate(0.02f);
    EXPECT_NEAR(ps.ParticleCount(), 16, 1);  // one a frame for 0.3 s, plus the one just born
    // With the 25 steps above this makes 51, or 1.02 s, one step past the duration so that float
    // rounding in the summed time cannot decide the result.
    for (int i = 0; i < 26; ++i) ps.Simulate(0.02f);  // duration over at 1 s
    EXPECT_FALSE(ps.IsPlaying());
    for (int i = 0; i < 17; ++i) ps.Simulate(0.02f);  // 0.34 s: past the last one's life
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, StoppedCallbackFiresOnceWhenTheLastParticleDies) {
    struct Case {
        const char* name;
        bool loop;
        bool stopWithClear;
        int framesToCallback;  // counted from the Play
    };
    for (const Case c : {Case{"one-shot ends by itself", false, false, 25},  // 0.5 s life
                         Case{"looping stopped at once, particles run out", true, false, 25},
                         Case{"looping stopped and cleared", true, true, 1}}) {
        ParticleSettings st = Impact();
        st.loop = c.loop;
        ParticleSystem ps(st);
        int calls = 0;
        int firedAt = -1;
        ps.SetStoppedCallback([&] { ++calls; });
        ps.Play();
        ps.Simulate(0.02f);
        // Stop comes after one step, so the burst has already been born and there are particles to
        // run out or to clear.
        if (c.loop) ps.Stop(c.stopWithClear);
        for (int frame = 2; frame <= 60; ++frame) {
            ps.Simulate(0.02f);
            // Keeps the first frame at which the call is seen. A callback made inside Stop itself
            // is also read as frame 2, the first one checked.
            if (calls == 1 && firedAt < 0) firedAt = frame;
        }
        // 60 frames are 1.2 s, far beyond the 0.5 s lifetime, so a second report would be counted
        // too.
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_NEAR(firedAt, c.loop && c.stopWithClear ? 2 : c.framesToCallback + 1, 1) << c.name;
    }
}

TEST_F(ParticleTest, PooledEffectPlaysCleanlyAgainAtItsNewPlace) {
    GameObject* fx = GameObject::Create("BulletHit");
    auto* ps = fx->AddComponent<ParticleSystem>(Impact(10, 0.4f));
    int stops = 0;
    ps->SetStoppedCallback([&] { ++stops; });
    ps->Play();
    Engine::StepFrames(3);
    EXPECT_EQ(ps->ParticleCount(), 10);

    // Back to the pool mid-effect: nothing left over, no stop report.
    fx->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // The same number of frames lets the replay below finish and report, so a stop report left
    // over from the first run would show up here.
    Engine::StepFrames(30);
    EXPECT_EQ(stops, 0);

    fx->transform().SetPosition({50, 0, 50});
    fx->SetActive(true);
    ps->Play();
    Engine::StepFrames(1);
    ASSERT_EQ(ps->ParticleCount(), 10);
    // Particles spawn within 0.5 of the object, and the rest of the limit allows for one frame of
    // travel. One still placed around the old position at the origin would be about 70 away.
    for (const ParticleVisual& v : ps->Visuals()) EXPECT_LT(Vec3::Distance(v.position, {50, 0, 50}), 1.0f);
    Engine::StepFrames(30);
    EXPECT_EQ(stops, 1);

    // Played again after it ended: the burst comes again.
    ps->Play();
    Engine::StepFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleTest, GameTimeEffectsFreezeAtScaleZeroAndUnscaledOnesRun) {
    GameObject* a = GameObject::Create("Game");
    GameObject* b = GameObject::Create("Ui");
    auto* game = a->AddComponent<ParticleSystem>(Impact(5, 0.2f));
    ParticleSettings st = Impact(5, 0.2f);
    st.unscaledTime = true;
    auto* ui = b->AddComponent<ParticleSystem>(st);
    Engine::StepFrames(1);
    game->Play();
    ui->Play();
    Time::SetTimeScale(0);
    Engine::StepFrames(20);
    EXPECT_EQ(game->ParticleCount(), 0) << "not even the burst: no game time has passed";
    // Alive covers a system that is playing but has no particles yet, so a count of zero alone
    // does not mean that the effect is over.
    EXPECT_TRUE(game->IsAlive());
    EXPECT_FALSE(ui->IsAlive());
    Time::SetTimeScale(1);
    // The burst was held back, not lost: the first frame with game time emits it.
    Engine::StepFrames(1);
    EXPECT_EQ(game->ParticleCount(), 5);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWithTheObject) {
    // Created inactive, so that adding the component does not yet start the effect.
    GameObject* fx = GameObject::Create("LevelUp", nullptr, false);
    ParticleSettings st = Impact(6);
    st.playOnAwake = true;
    auto* ps = fx->AddComponent<ParticleSystem>(st);
    EXPECT_FALSE(ps->IsPlaying());
    fx->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    Engine::StepFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 6);
}

TEST_F(ParticleTest, WorldCollisionHookReportsTheObjectHit) {
    GameObject* wall = GameObject::Create("Map");
    // The ground plane y = 0 as the world; the app plugs the physics cast in here.
    ParticleSystem::SetWorldCollision([wall](Vec3 from, Vec3 to, ParticleHit& hit) {
        // A hit needs a move that starts at or above the plane and ends below it: 0.1 to -0.2
        // hits, 0.3 to 0.1 does not.
        if (from.y < 0 || to.y >= 0) return false;
        hit.point = {to.x, 0, to.z};
        hit.gameObject = wall;
        return true;
    });
    ParticleSettings st = Impact(8, 5.0f);
    st.shape = EmitShape::Point;
    st.startSpeedMin = st.startSpeedMax = 0;
    st.gravity = {0, -20, 0};
    st.collideWithWorld = true;
    ParticleSystem ps(st);
    ps.SetTransform({0, 1, 0});
    std::vector<GameObject*> hits;
    ps.SetCollisionCallback([&](const ParticleHit& hit) { hits.push_back(hit.gameObject); });
    ps.Play();
    // Falling 1 unit at 20 per second squared takes about 0.32 s, so 0.6 s is ample, while the 5 s
    // lifetime rules out death by age.
    for (int i = 0; i < 30; ++i) ps.Simulate(0.02f);
    EXPECT_EQ(hits, std::vector<GameObject*>(8, wall));
    EXPECT_EQ(ps.ParticleCount(), 0) << "killed on collision";

    // Without the flag the same system flies through.
    st.collideWithWorld = false;
    ParticleSystem through(st);
    through.SetTransform({0, 1, 0});
    through.Play();
    for (int i = 0; i < 30; ++i) through.Simulate(0.02f);
    EXPECT_EQ(through.ParticleCount(), 8);
}

TEST_F(ParticleTest, ForEachLiveListsOnlyActiveSystemsWithParticles) {
    GameObject* shown = GameObject::Create("Shown");
    GameObject* hidden = GameObject::Create("Hidden");
    auto* a = shown->AddComponent<ParticleSystem>(Impact(3, 5.0f));
    auto* b = hidden->AddComponent<ParticleSystem>(Impact(4, 5.0f));
    hidden->AddComponent<ParticleSystem>(Impact(4, 5.0f));  // never played
    a->Play();
    b->Play();
    Engine::StepFrames(2);
    b->SetEnabled(false);
    std::vector<size_t> drawn;
    ParticleSystem::ForEachLive([&](const ParticleSystem& ps, std::span<const ParticleVisual> particles) {
        EXPECT_EQ(&ps, a);
        drawn.push_back(particles.size());
    });
    EXPECT_EQ(drawn, std::vector<size_t>{3});
}

TEST_F(ParticleTest, OneStepVisitsSystemsPlayedOrDestroyedByCallbacksInCreationOrder) {
    // No particles and a duration shorter than one step make this system stop in its first step,
    // which runs its callback in the middle of the pass.
    ParticleSettings instant = Impact(0);
    instant.duration = 0.01f;
    ParticleSystem first(instant);
    // Created between the other two, so it is destroyed after the pass has begun but before its
    // own turn comes.
    auto doomed = std::make_unique<ParticleSystem>(Impact(5));
    ParticleSystem later(Impact(1, 0.1f));
    std::unique_ptr<ParticleSystem> madeInStep;
    int laterStopped = 0;
    later.SetStoppedCallback([&] { ++laterStopped; });
    first.SetStoppedCallback([&] {
        later.Play();
        doomed.reset();
        madeInStep = std::make_unique<ParticleSystem>(Impact(1));
        madeInStep->Play();
    });
    first.Play();
    doomed->Play();

    ParticleSystem::SimulateAll(0.02f);
    EXPECT_EQ(later.ParticleCount(), 1) << "played by an earlier system's callback: stepped in the same pass";
    ASSERT_TRUE(madeInStep);
    EXPECT_EQ(madeInStep->ParticleCount(), 0) << "made during the pass: waits for the next";
    ParticleSystem::SimulateAll(0.02f);
    EXPECT_EQ(madeInStep->ParticleCount(), 1);

    // Gone idle, a system plays again when asked.
    for (int i = 0; i < 10; ++i) ParticleSystem::SimulateAll(0.02f);
    // Twelve steps since its Play, 0.24 s, outlast both the 0.2 s duration and the 0.1 s lifetime.
    EXPECT_EQ(laterStopped, 1);
    EXPECT_FALSE(later.IsAlive());
    later.Play();
    ParticleSystem::SimulateAll(0.02f);
    EXPECT_EQ(later.ParticleCount(), 1);
    for (int i = 0; i < 10; ++i) ParticleSystem::SimulateAll(0.02f);
    EXPECT_EQ(laterStopped, 2);
}

TEST_F(ParticleTest, SameSeedReplaysTheSameEffect) {
    auto run = [] {
        // Seeding inside the lambda starts both runs from the same generator state, which is what
        // allows the exact float comparison below.
        Random::Seed(42);
        ParticleSettings st = Impact(20);
        st.startSpeedMin = 2;
        st.startSpeedMax = 6;
        st.startSizeMin = 0.5f;
        st.startSizeMax = 1.5f;
        ParticleSystem ps(st);
        ps.Play();
        for (int i = 0; i < 5; ++i) ps.Simulate(0.02f);
        std::vector<float> out;
        for (const ParticleVisual& v : ps.Visuals()) out.insert(out.end(), {v.position.x, v.position.y, v.size});
        return out;
    };
    const std::vector<float> first = run();
    // 20 particles with three floats each; 0.1 s is short of the 0.5 s lifetime, so none has died.
    EXPECT_EQ(first.size(), 60u);
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace wm

// The game's rules do not depend on how often frames are drawn: the same stage played by
// the bot at 40, 60 and 144 frames a second keeps the same pace, within what a frame's
// length can shift (a kill or a spawn landing a frame or a shot earlier or later). Whole
// stages are not compared: the boss fight's length swings as much from seed to seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SavedGameTest.h"
#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/GameManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace wm {
namespace {

struct Tally {
    int spawned = 0;
    int killed = 0;
    double gameSeconds = 0;
};

class FrameRateTest : public test::SavedGameTest {
protected:
    // The first `seconds` of stage 1 with the bot at the wheel, in frames of 1/fps.
    Tally PlayAt(int framesPerSecond, double seconds, uint64_t seed) {
        Clean();
        Random::Seed(seed);
        ResetGameData();
        GameManager::SetGameState(GameState::MainMenu);
        AppOptions options;
        options.headless = true;
        options.run = true;
        options.autopilot = true;
        options.stage = 1;
        SetUpRunMode(options);
        const float frame = 1.0f / static_cast<float>(framesPerSecond);
        const double end = Time::GameTime() + seconds;
        while (Time::GameTime() < end - 1e-6 && !RunModeFinished()) Engine::Step(frame);
        Tally t;
        t.gameSeconds = Time::GameTime();
        if (const auto* spawner = GameObject::FindObjectOfType<EnemySpawner>()) {
            t.spawned = spawner->spawnNum;
            t.killed = spawner->killNum;
        }
        return t;
    }
};

TEST_F(FrameRateTest, TheFirstHalfMinuteOfAStageComesOutTheSameAt40And60And144FramesASecond) {
    const Tally base = PlayAt(40, 30, 1);
    ASSERT_GT(base.killed, 5) << "the bot should be killing zombies by then";
    for (int fps : {60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const Tally t = PlayAt(fps, 30, 1);
        EXPECT_NEAR(t.gameSeconds, base.gameSeconds, 1.0 / 40);
        // The field is kept full whatever the rate: the count alive differs at most by the kills
        // that landed since the last half-second spawn (rivals shoot too).
        EXPECT_NEAR(t.spawned - t.killed, base.spawned - base.killed, 4);
        // A kill lands a shot or a frame earlier or later; the pace stays the same.
        EXPECT_NEAR(t.killed, base.killed, std::max(3.0, base.killed * 0.3));
        EXPECT_NEAR(t.spawned, base.spawned, std::max(3.0, base.spawned * 0.15));
    }
}

}  // namespace
}  // namespace wm

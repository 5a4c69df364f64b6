/*
 * Gives each presentation test the same start and leaves nothing behind for the next one. The
 * services reset here are process-wide and would otherwise carry state between tests. A derived
 * fixture must call this SetUp before making its own objects, because it clears the scene and the
 * bus.
 */
#pragma once
// An empty scene on a 0.02 s virtual frame, the null audio device, full mixer volumes,
// a fresh bus and profile, and a muted log that tests can capture from.

#include <gtest/gtest.h>

#include <vector>

#include "core/EventManager.h"
#include "core/ResourceManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
#include "presentation/SoundManager.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "support/SceneReset.h"

namespace wm::test {

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearScene();
        // 50 frames a second make 0.02 s a frame, so Frames(4) moves the clock by 0.08 s.
        Time::SetTargetFrameRate(50);
        Time::SetTimeScale(1);
        // A fixed seed repeats the same random draws on every run.
        Random::Seed(7);
        AudioDevice::SetCurrent(std::make_unique<NullAudioDevice>());
        AudioMixer::Reset();
        EventManager::clear();
        ResourceManager::Instance().ClearCache();
        UserManager::ResetForTests();
        SoundManager::ResetForTests();
        SaveManager::SetSoundSwitchHandler(nullptr);
        UiSystem::SetScreenSize({1280, 720});
        Log::SetMuted(true);
    }
    void TearDown() override {
        // Objects go first, while the bus and the audio device are still there for their clean-up.
        ClearScene();
        SoundManager::ResetForTests();
        SaveManager::SetSoundSwitchHandler(nullptr);
        TweenManager::Reset();
        EventManager::clear();
        AudioDevice::SetCurrent(nullptr);
        AudioMixer::Reset();
        Time::SetTimeScale(1);
        Log::SetMuted(false);
    }

    // The cast holds because SetUp installs a NullAudioDevice; a test that installs another kind
    // must not call this.
    static NullAudioDevice& Device() { return static_cast<NullAudioDevice&>(AudioDevice::Current()); }
    static void Frames(int n) { Engine::StepFrames(n); }
    static void Seconds(double s) { Engine::StepGameSeconds(s); }
};

}  // namespace wm::test

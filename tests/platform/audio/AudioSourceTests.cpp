/*
 * Checks how an AudioSource starts, times, mixes and ends its sound, with a NullAudioDevice in
 * place of real output. Sources sit in a stepped scene, so playing time is measured in frames of
 * 0.02 s, and the device keeps a history of plays and the current settings of each voice for the
 * tests to read. Device, mixer levels, time scale and log muting are global, so the fixture sets
 * or restores them around each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// A silent clip of a given length is all a null device needs.
AudioClipPtr Clip(const char* name, float seconds) {
    // At 1000 samples a second, 0.5 s becomes 500 zero samples; the length matters here, the
    // content does not.
    return std::make_shared<AudioClip>(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine is set up first, then the null device goes in before a test can create a
        // source.
        EngineTest::SetUp();
        AudioDevice::SetCurrent(std::make_unique<NullAudioDevice>());
        AudioMixer::Reset();
        Log::SetMuted(true);
    }
    void TearDown() override {
        // The scene is torn down while the device is still installed, so sources that are playing
        // can end their voices on it.
        EngineTest::TearDown();
        AudioDevice::SetCurrent(nullptr);
        AudioMixer::Reset();
        Time::SetTimeScale(1);
        Log::SetMuted(false);
    }
    // The cast is unchecked and holds only while the current device is a NullAudioDevice. A test
    // that switches devices has to install another one of that type.
    NullAudioDevice& Device() { return static_cast<NullAudioDevice&>(AudioDevice::Current()); }
    // A null clip is allowed and gives a source with nothing to play.
    AudioSource* MakeSource(const char* name, AudioClipPtr clip) {
        auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
        src->SetClip(std::move(clip));
        return src;
    }
};

TEST_F(AudioTest, ClipPlaysOutInRealTimeWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        float pitch;
        // A 0.5 s clip lasts 25 frames at pitch 1 and 12.5 at pitch 2. The checks fall one frame
        // before this number and two after it, so 23 and 26, or 11 and 14, which leaves room for
        // rounding at the end of the clip.
        int framesStillPlaying;  // 0.02 s frames
    };
    // A 0.5 s clip: 25 frames at pitch 1, half that at pitch 2; a paused game does not hold it.
    for (const Case c : {Case{1, 1, 24}, Case{0, 1, 24}, Case{0.3f, 1, 24}, Case{1, 2, 12}}) {
        AudioSource* src = MakeSource("Sfx", Clip("In_Car_Hit", 0.5f));
        src->SetPitch(c.pitch);
        Time::SetTimeScale(c.timeScale);
        src->Play();
        Engine::StepFrames(c.framesStillPlaying - 1);
        EXPECT_TRUE(src->IsPlaying()) << "scale " << c.timeScale << " pitch " << c.pitch;
        Engine::StepFrames(3);
        EXPECT_FALSE(src->IsPlaying()) << "scale " << c.timeScale << " pitch " << c.pitch;
        // Clears the scene between cases; the frame rate is then set again because the frame
        // counts assume 0.02 s.
        Engine::Reset();
        Time::SetTargetFrameRate(50);
    }
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStoppedAndItsTimeWraps) {
    AudioSource* src = MakeSource("Warning", Clip("In_Boos_Warnnig", 0.4f));
    src->SetLoop(true);
    src->Play();
    Engine::StepFrames(25);  // 0.5 s
    EXPECT_TRUE(src->IsPlaying());
    // After 0.5 s a 0.4 s loop is 0.1 s into its second pass.
    EXPECT_NEAR(src->Time(), 0.1f, 1e-3f);
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(Device().PlayingCount(), 0);
}

TEST_F(AudioTest, LoudnessIsVolumeTimesGroupsAndFollowsMixerChanges) {
    AudioSource* src = MakeSource("Music", Clip("In_Main_BGM", 10));
    src->SetMixerGroup("BGM");
    src->SetVolume(0.8f);
    src->SetLoop(true);
    src->Play();
    ASSERT_EQ(Device().History().size(), 1u);
    // The groups are still at full level, so the source's own volume comes through unchanged.
    EXPECT_FLOAT_EQ(Device().History()[0].settings.volume, 0.8f);

    AudioMixer::SetVolume("BGM", 0.5f);
    AudioMixer::SetVolume("Master", 0.5f);
    // A mixer change reaches a voice that is already playing on the next frame, while SetMute
    // below takes effect without a step.
    Engine::StepFrames(1);
    AudioDevice::VoiceId voice = 1;  // the null device numbers voices from 1
    ASSERT_NE(Device().SettingsOf(voice), nullptr);
    // Source, BGM and Master multiply: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Device().SettingsOf(voice)->volume, 0.2f);

    src->SetMute(true);
    EXPECT_FLOAT_EQ(Device().SettingsOf(voice)->volume, 0.0f);
    EXPECT_TRUE(src->IsPlaying()) << "muted still plays on, silently";
    AudioMixer::SetVolume("SFX", 0.0f);
    // BGM times Master, 0.5 x 0.5. The source's volume and mute play no part in a group's level.
    EXPECT_FLOAT_EQ(AudioMixer::EffectiveVolume("BGM"), 0.25f) << "SFX is no parent of BGM";
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    AudioSource* src = MakeSource("Engine", Clip("In_Car_Start", 2));
    src->SetPlayOnAwake(true);
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->IsPlaying());
    src->gameObject()->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
    // One play from the explicit call and one from switching the object back on; setting the flag
    // on a live source started nothing.
    EXPECT_EQ(Device().History().size(), 2u);

    GameObject::Destroy(src->gameObject());
    Engine::StepFrames(1);
    EXPECT_EQ(Device().PlayingCount(), 0) << "a destroyed source takes its voice with it";
}

TEST_F(AudioTest, BadRequestsAreReportedAndIgnored) {
    LogCapture log;
    AudioSource* src = MakeSource("Empty", nullptr);
    src->Play();
    // The warning carries the object's name, so the faulty source can be found from the log.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Empty"));
    EXPECT_FALSE(src->IsPlaying());

    src->SetClip(Clip("Gold_Drop", 1));
    // An unknown group is reported, but the source stays usable and the play below still sounds.
    src->SetMixerGroup("Voices");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Voices"));
    src->SetVolume(7);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(Device().History().back().settings.volume, 1.0f) << "clamped, through Master";

    // Disabling ends the sound that was playing, and Play on a disabled source is refused with a
    // warning.
    src->SetEnabled(false);
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));
}

TEST_F(AudioTest, SwitchingDeviceEndsOldVoices) {
    AudioSource* src = MakeSource("Music", Clip("Out_Main_BGM", 5));
    src->SetLoop(true);
    src->Play();
    // Replaces the device while a voice is playing on it. The source must notice that its voice is
    // gone, then start a new one on the next Play.
    AudioDevice::SetCurrent(std::make_unique<NullAudioDevice>());
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    // Device() looks up the current device at each call, so this counts voices on the new one.
    EXPECT_EQ(Device().PlayingCount(), 1);
}

TEST_F(AudioTest, PlayStartsFromATimeSetWhileStopped) {
    AudioSource* src = MakeSource("Sfx", Clip("Skill_Spin", 1));
    src->SetTime(0.9f);
    src->Play();
    // From 0.9 s a 1 s clip has 0.1 s left, or 5 frames: still playing after 4, finished after 6.
    Engine::StepFrames(4);
    EXPECT_TRUE(src->IsPlaying());
    Engine::StepFrames(2);
    EXPECT_FALSE(src->IsPlaying());
    src->Play();  // the next play is from the top again
    EXPECT_NEAR(src->Time(), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace wm

/*
 * Checks the synthesizer by measuring the samples it makes, then the clean-up that AudioClip does
 * on its input and playback through SDL. Pitch and brightness are judged by counting sign changes,
 * loudness by the largest sample, so the tests state properties of a sound and not exact
 * waveforms. The SDL test uses the dummy driver and skips itself when no device can be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// Counts sign changes between neighbouring samples, with 0 taken as positive, so {-1, 0, 1} has
// one. A steady tone crosses twice per period: 2000 samples of 200 Hz at 20000 Hz give about 40. A
// range that runs past the end is cut short.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Takes the size of a sample whatever its sign; an empty clip gives 0.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(Synth, MixLengthCoversEveryVoiceAndStaysInFullScale) {
    SynthVoice low;
    low.duration = 0.3f;
    low.volume = 1;
    low.envelope.sustain = 1;
    // Copied after the settings above, so both voices share length, volume and sustain, and only
    // waveform and delay differ.
    SynthVoice late = low;
    late.wave = Waveform::Square;
    late.delay = 0.2f;
    const AudioClipPtr clip = Synth::Make("In_Car_Explosion", {low, late}, 10000);
    EXPECT_EQ(clip->Name(), "In_Car_Explosion");
    // The late voice ends last, at 0.2 + 0.3 = 0.5 s. Both sound together from 0.2 to 0.3 s, where
    // two full-volume voices would exceed 1 if simply added.
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    EXPECT_LE(Peak(clip->Samples()), 1.0f);
    EXPECT_GT(Peak(clip->Samples()), 0.9f) << "loud overlap scaled to full scale, not crushed";
}

TEST(Synth, PitchSweepRaisesTheFrequencyAndEnvelopeEndsSilent) {
    SynthVoice rise;
    rise.duration = 1.0f;
    rise.startFrequency = 200;
    rise.endFrequency = 800;
    const std::vector<float> s = Synth::Render(rise, 20000);
    ASSERT_EQ(s.size(), 20000u);
    // Both windows span 2000 samples, so their counts compare directly as frequencies. They lie
    // near the start and the end of the sweep but clear of the very edges.
    const int early = ZeroCrossings(s, 1000, 3000);
    const int late = ZeroCrossings(s, 16000, 18000);
    EXPECT_GT(late, early * 2);
    EXPECT_NEAR(s.back(), 0.0f, 0.01f) << "the release closes the voice: no click";
    EXPECT_NEAR(s.front(), 0.0f, 0.01f) << "the attack opens it";
}

TEST(Synth, NoiseIsSeededAndFiltersTameIt) {
    SynthVoice hiss;
    hiss.wave = Waveform::Noise;
    hiss.startFrequency = hiss.endFrequency = 20000;
    hiss.duration = 0.5f;
    hiss.seed = 9;
    const std::vector<float> a = Synth::Render(hiss, 20000);
    // The same seed must give identical samples, which keeps generated sounds repeatable.
    EXPECT_EQ(Synth::Render(hiss, 20000), a);
    hiss.seed = 10;
    EXPECT_NE(Synth::Render(hiss, 20000), a);
    hiss.lowPassHz = 200;
    const std::vector<float> dull = Synth::Render(hiss, 20000);
    // The filtered noise uses seed 10 and the unfiltered seed 9, so only their character can be
    // compared; a fourfold drop in crossings is far more than a change of seed would cause.
    EXPECT_LT(ZeroCrossings(dull, 2000, 8000), ZeroCrossings(a, 2000, 8000) / 4);
}

TEST(Synth, MelodyIsExactlyItsLoopLengthWithTailsWrapped) {
    SynthVoice lead;
    lead.wave = Waveform::Triangle;
    lead.envelope.release = 0.1f;
    // Start, length and note number. The last note ends at 1.5 + 1.0 = 2.5 s, half a second beyond
    // the 2 s loop, before its release is added.
    const SynthNote notes[] = {{0.0f, 0.5f, 60}, {0.5f, 0.5f, 64}, {1.5f, 1.0f, 67}};  // the last one runs over
    const AudioClipPtr loop = Synth::Melody("Out_Main_BGM", lead, notes, 2.0f, 8000);
    // 2 s at 8000 samples a second: notes that run over do not lengthen the loop.
    EXPECT_EQ(loop->SampleCount(), 16000u);
    EXPECT_GT(Peak(std::vector<float>(loop->Samples().begin(), loop->Samples().begin() + 2000)), 0.1f);
    // Note 69 is the 440 Hz A of MIDI numbering, and 12 semitones higher doubles the frequency.
    EXPECT_NEAR(Synth::NoteFrequency(69), 440.0f, 1e-3f);
    EXPECT_NEAR(Synth::NoteFrequency(81), 880.0f, 1e-2f);
}

TEST(AudioClip, OutOfRangeSamplesAndBadRatesAreReportedAndMadeSafe) {
    Log::SetMuted(true);
    LogCapture log;
    const AudioClip clip("Dia_Drop", 0, {0.5f, 3.0f, -2.0f, NAN});
    Log::SetMuted(false);
    EXPECT_EQ(clip.SampleRate(), AudioClip::kDefaultSampleRate);
    // Values beyond full scale are clamped to the nearest limit, 3 to 1 and -2 to -1, while NaN,
    // which has no nearest limit, becomes silence.
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dia_Drop"));
    // One bad rate and three bad samples give two warnings, so samples are not reported one by
    // one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(SdlAudioDevice, PlaysAndStopsOnTheDummyDriver) {
    // Has to be set before the device is opened, since SDL picks its audio driver at that point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetMuted(true);
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    Log::SetMuted(false);
    if (!device) GTEST_SKIP() << "no SDL audio on this machine";
    SynthVoice beep;
    beep.duration = 2.0f;
    const AudioClipPtr clip = Synth::Make("Button_Click_Nor", {beep});
    // Settings are volume, pitch and loop, followed by the start position in seconds. The 2 s clip
    // is long enough that no voice runs out during the test: the third starts at 1.0 and gets to
    // 1.5.
    const AudioDevice::VoiceId a = device->Play(clip, {1, 1, false}, 0);
    const AudioDevice::VoiceId b = device->Play(clip, {0.5f, 1.5f, true}, 0);
    const AudioDevice::VoiceId c = device->Play(clip, {1, 1, false}, 1.0);
    // Voice id 0 means that nothing was started.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Advance(0.5f);
    // Position moves at the voice's pitch: 0.5 s x 1.5 = 0.75 s into the clip.
    EXPECT_NEAR(device->Position(b), 0.75, 1e-6);
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    device->StopAll();
    EXPECT_FALSE(device->IsPlaying(b));
    EXPECT_FALSE(device->IsPlaying(c));
}

}  // namespace
}  // namespace wm

/*
 * Computes sounds sample by sample and mixes them into clips. Render shapes one voice: sweep and
 * vibrato set the frequency, the oscillator makes the wave, then come the low-pass, the high-pass,
 * the envelope and the volume. Make adds voices at their delays, while Melody renders one
 * instrument once per note and folds the result into a loop of fixed length; both scale down a mix
 * that is too loud. The one shared state is the silent flag, which affects clips made after it is
 * set.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace wm {
namespace {

// Read by the sound thread as it makes clips.
std::atomic<bool> g_silent{false};

// The release scales whatever level the earlier stages give, so it may overlap them. With the
// default envelope and a 0.2 s voice it starts at 0.15 s, and at 0.175 s the level is 0.7 * 0.5 =
// 0.35. A zero attack or decay skips its branch and so its division.
float EnvelopeAt(const Envelope& env, float t, float duration) {
    const float attack = std::max(0.0f, env.attack);
    const float decay = std::max(0.0f, env.decay);
    const float release = std::clamp(env.release, 0.0f, duration);
    const float sustain = Clamp01(env.sustain);
    float level;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    const float releaseStart = duration - release;
    if (release > 0 && t > releaseStart) level *= std::max(0.0f, (duration - t) / release);
    return level;
}

// Expects phase in 0..1 and answers -1..1. The triangle starts at -1, peaks at phase 0.5 and
// returns. Noise ignores phase and duty and advances the generator by one draw.
float Oscillator(Waveform wave, float phase, float duty, std::minstd_rand& noise) {
    switch (wave) {
        case Waveform::Sine: return std::sin(2.0f * kPi * phase);
        case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        case Waveform::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Waveform::Noise: {
            // Raw engine output, not a std distribution: the same on every library.
            const auto span = static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
            return 2.0f * static_cast<float>(noise() - std::minstd_rand::min()) / span - 1.0f;
        }
    }
    return 0.0f;
}

// One-pole smoothing factor for a cutoff; 0 cutoff passes everything.
float PoleFactor(float cutoffHz, int sampleRate) {
    if (cutoffHz <= 0) return 1.0f;
    // The share of the gap to the input closed at each sample: about 0.13 for 1000 Hz at 44100.
    return 1.0f - std::exp(-2.0f * kPi * cutoffHz / static_cast<float>(sampleRate));
}

void AddInto(std::vector<float>& mix, const std::vector<float>& samples, size_t offset, float gain) {
    // The mix only grows, and gaps are filled with silence. An empty voice still extends it as far
    // as its offset.
    if (mix.size() < offset + samples.size()) mix.resize(offset + samples.size(), 0.0f);
    for (size_t i = 0; i < samples.size(); ++i) mix[offset + i] += samples[i] * gain;
}

void Normalise(std::vector<float>& mix) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // Quiet mixes are not raised, and an all-zero one never reaches the division. A peak of 1.6
    // turns a sample of 0.8 into 0.5.
    if (peak <= 1.0f) return;
    for (float& s : mix) s /= peak;
}

int CheckedRate(int sampleRate, const std::string& name) {
    if (sampleRate > 0) return sampleRate;
    Log::Warning("Synth " + name + ": sample rate " + std::to_string(sampleRate) + " is not positive, using " +
                 std::to_string(AudioClip::kDefaultSampleRate));
    return AudioClip::kDefaultSampleRate;
}

}  // namespace

std::vector<float> Synth::Render(const SynthVoice& voice, int sampleRate) {
    // Written as a negation so that a NaN duration is turned away too.
    if (sampleRate <= 0 || !(voice.duration > 0)) return {};
    const size_t count = static_cast<size_t>(std::lround(voice.duration * static_cast<float>(sampleRate)));
    std::vector<float> out(count);
    if (Silent()) return out;
    // Seeds 0 and 1 give the same noise.
    std::minstd_rand noise(voice.seed == 0 ? 1u : voice.seed);
    // Noise may step at every sample; a tone above half the rate would alias.
    const float top = static_cast<float>(sampleRate) * (voice.wave == Waveform::Noise ? 1.0f : 0.5f);
    // At least 1 Hz at both ends keeps the ratio f1 / f0 below finite and positive.
    const float f0 = std::clamp(voice.startFrequency, 1.0f, top);
    const float f1 = std::clamp(voice.endFrequency, 1.0f, top);
    const float duty = std::clamp(voice.duty, 0.01f, 0.99f);
    const float lowA = PoleFactor(voice.lowPassHz, sampleRate);
    const float highA = PoleFactor(voice.highPassHz, sampleRate);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    // Phase is summed step by step rather than computed from the time, so the wave stays
    // continuous while its frequency changes.
    double phase = 0;
    float low = 0, highBase = 0;
    float held = 0;  // noise steps at the voice's frequency, giving it a pitch
    // Starting at 1 makes the very first sample draw a value instead of holding 0.
    double noisePhase = 1;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        const float u = t / voice.duration;
        // Equal times give equal ratios: a sweep from 880 to 220 Hz passes 440 at the halfway
        // point.
        float freq = f0 * std::pow(f1 / f0, u);
        if (voice.vibratoHz > 0) freq *= 1.0f + voice.vibratoDepth * std::sin(2.0f * kPi * voice.vibratoHz * t);
        float s;
        if (voice.wave == Waveform::Noise) {
            // At 11025 Hz and a rate of 44100 each sample adds 0.25, so a value is held for four
            // samples.
            noisePhase += freq * dt;
            if (noisePhase >= 1.0) {
                noisePhase -= std::floor(noisePhase);
                held = Oscillator(Waveform::Noise, 0, duty, noise);
            }
            s = held;
        } else {
            s = Oscillator(voice.wave, static_cast<float>(phase), duty, noise);
            phase += freq * dt;
            phase -= std::floor(phase);
        }
        low += lowA * (s - low);
        s = voice.lowPassHz > 0 ? low : s;
        // The high-pass subtracts a smoothed copy of the signal. It must be skipped when off: the
        // factor is then 1, the copy would equal the signal and nothing would be left.
        if (voice.highPassHz > 0) {
            highBase += highA * (s - highBase);
            s -= highBase;
        }
        out[i] = s * EnvelopeAt(voice.envelope, t, voice.duration) * voice.volume;
    }
    return out;
}

AudioClipPtr Synth::Make(std::string name, std::span<const SynthVoice> voices, int sampleRate) {
    sampleRate = CheckedRate(sampleRate, name);
    std::vector<float> mix;
    for (const SynthVoice& v : voices) {
        const size_t offset = static_cast<size_t>(std::lround(std::max(0.0f, v.delay) * static_cast<float>(sampleRate)));
        AddInto(mix, Render(v, sampleRate), offset, 1.0f);
    }
    // Scaling once, after the last voice is in, keeps the balance between the voices.
    Normalise(mix);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(mix));
}

AudioClipPtr Synth::Melody(std::string name, const SynthVoice& instrument, std::span<const SynthNote> notes,
                           float length, int sampleRate) {
    sampleRate = CheckedRate(sampleRate, name);
    const size_t total = static_cast<size_t>(std::lround(std::max(0.0f, length) * static_cast<float>(sampleRate)));
    // The loop's length is set by `length` alone.
    if (Silent()) return std::make_shared<AudioClip>(std::move(name), sampleRate, std::vector<float>(total, 0.0f));
    std::vector<float> mix;
    for (const SynthNote& n : notes) {
        SynthVoice v = instrument;
        // Equal ends make a steady tone. The instrument's delay has no effect, as Render does not
        // apply it, and the note's volume multiplies the instrument's own.
        v.startFrequency = v.endFrequency = NoteFrequency(n.midiNote);
        v.duration = n.length;
        const size_t offset = static_cast<size_t>(std::lround(std::max(0.0f, n.start) * static_cast<float>(sampleRate)));
        AddInto(mix, Render(v, sampleRate), offset, n.volume);
    }
    // Tails past the end wrap round to the start, so the loop joins without a seam.
    std::vector<float> loop(total, 0.0f);
    // In a 2 s loop at 44100 the total is 88200, so sample 90000 lands on 1800. The test on total
    // guards the remainder against zero.
    for (size_t i = 0; i < mix.size() && total > 0; ++i) loop[i % total] += mix[i];
    Normalise(loop);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(loop));
}

// Relaxed order is enough, since no other data is handed over through the flag.
void Synth::SetSilent(bool silent) { g_silent.store(silent, std::memory_order_relaxed); }

bool Synth::Silent() { return g_silent.load(std::memory_order_relaxed); }

// Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220.
float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace wm

#pragma once
// A small synthesiser for the game's sounds: every effect and music loop is built in
// code from voices (an oscillator with a pitch sweep, an envelope and filters) mixed
// at offsets. Rendering is deterministic: noise comes from the voice's own seed, not
// from the game's random stream.
//
//   SynthVoice shot;
//   shot.wave = Waveform::Square;
//   shot.startFrequency = 880; shot.endFrequency = 220; shot.duration = 0.12f;
//   AudioClipPtr clip = Synth::Make("In_Bullet_Default", {shot});

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace wm {

enum class Waveform : uint8_t { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1 held between decay
// and release. The release ends with the voice.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float delay = 0;  // start within the mix, seconds
    float duration = 0.2f;
    // Swept exponentially from start to end over the duration (equal: a steady tone).
    // Noise draws a new value at this rate: higher is a brighter hiss.
    float startFrequency = 440;
    float endFrequency = 440;
    float duty = 0.5f;  // square wave: fraction of the cycle that is high
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    Envelope envelope;
    float volume = 0.8f;
    float lowPassHz = 0;   // 0: off
    float highPassHz = 0;  // 0: off
    uint32_t seed = 1;     // noise only
};

// One note of a melody: start and length in seconds, pitch as a MIDI note number.
struct SynthNote {
    float start = 0;
    float length = 0.25f;
    int midiNote = 69;
    float volume = 1;
};

class Synth {
public:
    // The voice's samples alone (delay not applied).
    static std::vector<float> Render(const SynthVoice& voice, int sampleRate = AudioClip::kDefaultSampleRate);
    // Mixes the voices at their delays into one clip; a mix louder than full scale is
    // scaled down to it rather than clipped.
    static AudioClipPtr Make(std::string name, std::span<const SynthVoice> voices,
                             int sampleRate = AudioClip::kDefaultSampleRate);
    static AudioClipPtr Make(std::string name, std::initializer_list<SynthVoice> voices,
                             int sampleRate = AudioClip::kDefaultSampleRate) {
        return Make(std::move(name), std::span<const SynthVoice>(voices.begin(), voices.size()), sampleRate);
    }
    // Plays `notes` with `instrument` (its frequency, delay and duration replaced per
    // note) into a clip exactly `length` seconds long: a music loop.
    static AudioClipPtr Melody(std::string name, const SynthVoice& instrument, std::span<const SynthNote> notes,
                               float length, int sampleRate = AudioClip::kDefaultSampleRate);
    // Equal temperament, A4 = MIDI 69 = 440 Hz.
    static float NoteFrequency(int midiNote);

    // With no sound device nothing is ever heard: clips keep their exact lengths (a voice
    // still plays for as long) but hold silence, and cost next to nothing to make.
    static void SetSilent(bool silent);
    static bool Silent();
};

}  // namespace wm

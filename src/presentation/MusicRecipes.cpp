// The two music loops: a calm minor theme for the menus and a driving one for runs.
// Each is eight bars of melody, bass and drums rendered as separate parts at the exact
// loop length, so every part wraps its tails round and the loop has no seam.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/Synth.h"
#include "presentation/SoundRecipes.h"

namespace wm {
namespace {

struct Chord {
    int root;  // MIDI note of the bass root
    bool minor;
};

// One instrument line, rendered alone and scaled by gain only when it is added to the mix.
struct Part {
    SynthVoice instrument;
    std::vector<SynthNote> notes;
    float gain = 1;
};

// Turns beats into the seconds the synth takes. With beatSeconds 0.6, a note at beat 1.5 lasting
// 0.45 beats starts at 0.9 s and sounds for 0.27 s.
SynthNote Note(float beat, float lengthBeats, int midi, float beatSeconds, float volume = 1) {
    return {beat * beatSeconds, lengthBeats * beatSeconds, midi, volume};
}

// The chord's tones from its root two octaves up: a ladder the motifs step through.
std::array<int, 4> Ladder(const Chord& chord) {
    // A minor chord on 45 gives 69, 72, 76, 81: root, third, fifth and the root an octave higher.
    // Motif indices must therefore stay within 0 to 3.
    const int base = chord.root + 24;
    return {base, base + (chord.minor ? 3 : 4), base + 7, base + 12};
}

// Renders each part at the same length, sums them sample by sample and scales the sum down if it
// is too loud. The length has to be the whole loop, or the parts would not wrap at the same point.
AudioClipPtr Render(const std::string& name, const std::vector<Part>& parts, float length) {
    std::vector<float> mix;
    int rate = AudioClip::kDefaultSampleRate;
    for (const Part& part : parts) {
        const AudioClipPtr clip = Synth::Melody(name, part.instrument, part.notes, length);
        // Samples are added by index with no resampling, so the parts must share one rate; the
        // last one read labels the result.
        rate = clip->SampleRate();
        const std::vector<float>& s = clip->Samples();
        if (mix.size() < s.size()) mix.resize(s.size(), 0.0f);
        for (size_t i = 0; i < s.size(); ++i) mix[i] += s[i] * part.gain;
    }
    // The peak is measured on absolute values because samples swing both ways. A peak of 1.5 gives
    // a scale of 0.6 and ends at 0.9, while a mix peaking at 0.5 is left alone rather than
    // boosted.
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // Headroom for the device's mixing of effects on top.
    const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
    for (float& v : mix) v *= scale;
    return std::make_shared<AudioClip>(name, rate, std::move(mix));
}

// Melody motifs: indices into the chord ladder per eighth note, -1 a rest.
using Motif = std::array<int, 8>;

// Writes one bar of four beats per chord, in eight half-beat steps. Motifs repeat in turn, so four
// motifs over eight chords are each heard twice, on different chords. The motif list must not be
// empty, as its size is the divisor.
void AddMelody(Part& lead, const std::vector<Chord>& chords, const std::vector<Motif>& motifs, float beat) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const auto ladder = Ladder(chords[bar]);
        const Motif& motif = motifs[bar % motifs.size()];
        for (int step = 0; step < 8; ++step) {
            // A rest is already covered by the note before it. Holding stops at the bar line, so a
            // rest that opens a bar would stay silent.
            if (motif[static_cast<size_t>(step)] < 0) continue;
            // A note runs on over the rests that follow it.
            int held = 1;
            while (step + held < 8 && motif[static_cast<size_t>(step + held)] < 0) ++held;
            // The factor 0.9 leaves a small gap before the next note. A note followed by one rest
            // has held 2 and lasts 0.5 * 2 * 0.9 = 0.9 beats of the full beat it fills.
            lead.notes.push_back(Note(static_cast<float>(bar) * 4 + static_cast<float>(step) * 0.5f,
                                      0.5f * static_cast<float>(held) * 0.9f,
                                      ladder[static_cast<size_t>(motif[static_cast<size_t>(step)])], beat));
        }
    }
}

}  // namespace

AudioClipPtr SoundRecipes::MenuMusic(const std::string& name) {
    // 100 beats a minute, so 0.6 s a beat; eight bars of four beats make a loop of 19.2 s.
    const float beat = 60.0f / 100.0f;
    // As MIDI notes the roots read A minor, F, C, G, A minor, F, G, E. The closing E major is the
    // dominant of A minor, so it pulls back to the start of the loop.
    const std::vector<Chord> chords = {{45, true}, {41, false}, {48, false}, {43, false},
                                       {45, true}, {41, false}, {43, false}, {40, false}};
    Part lead{SynthVoice{}, {}, 0.5f};
    lead.instrument.wave = Waveform::Triangle;
    lead.instrument.envelope = {0.01f, 0.12f, 0.55f, 0.12f};
    lead.instrument.vibratoHz = 5;
    lead.instrument.vibratoDepth = 0.006f;
    AddMelody(lead, chords, {{0, -1, 1, 2, 3, 2, 1, -1}, {2, 1, 0, -1, 1, -1, 2, 3}, {3, -1, 2, 1, 2, -1, 0, -1},
                             {1, 2, 3, -1, 2, 1, 0, -1}},
              beat);

    Part bass{SynthVoice{}, {}, 0.55f};
    bass.instrument.wave = Waveform::Square;
    bass.instrument.duty = 0.25f;
    bass.instrument.lowPassHz = 600;
    bass.instrument.envelope = {0.005f, 0.1f, 0.6f, 0.08f};
    Part pad{SynthVoice{}, {}, 0.18f};
    pad.instrument.wave = Waveform::Saw;
    pad.instrument.lowPassHz = 900;
    pad.instrument.envelope = {0.3f, 0.4f, 0.7f, 0.5f};
    Part hat{SynthVoice{}, {}, 0.12f};
    hat.instrument.wave = Waveform::Noise;
    hat.instrument.highPassHz = 6000;
    hat.instrument.envelope = {0.001f, 0.03f, 0.1f, 0.02f};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float b = static_cast<float>(bar) * 4;
        const int root = chords[bar].root;
        // Root, octave, fifth, octave at beats 0, 1.5, 2 and 3.5. Each length ends just before the
        // next start, for example 2 + 1.4 = 3.4, so the bass notes do not run into each other.
        bass.notes.push_back(Note(b, 1.4f, root, beat));
        bass.notes.push_back(Note(b + 1.5f, 0.45f, root + 12, beat, 0.7f));
        bass.notes.push_back(Note(b + 2, 1.4f, root + 7, beat));
        bass.notes.push_back(Note(b + 3.5f, 0.45f, root + 12, beat, 0.7f));
        const auto ladder = Ladder(chords[bar]);
        // The lower three ladder tones dropped an octave, which puts them between bass and melody:
        // root 45 gives 57, 60, 64.
        for (int i = 0; i < 3; ++i) pad.notes.push_back(Note(b, 3.8f, ladder[static_cast<size_t>(i)] - 12, beat));
        for (int i = 0; i < 4; ++i) hat.notes.push_back(Note(b + static_cast<float>(i) + 0.5f, 0.1f, 127, beat));
    }
    return Render(name, {lead, bass, pad, hat}, beat * 4 * static_cast<float>(chords.size()));
}

AudioClipPtr SoundRecipes::RunMusic(const std::string& name) {
    // 140 beats a minute, about 0.43 s a beat, so the eight bars last about 13.7 s.
    const float beat = 60.0f / 140.0f;
    // D minor, B flat, F, C, D minor, B flat, C, A; the last is the dominant of D minor and leads
    // back to the first bar.
    const std::vector<Chord> chords = {{38, true}, {46, false}, {41, false}, {36, false},
                                       {38, true}, {46, false}, {36, false}, {45, false}};
    Part lead{SynthVoice{}, {}, 0.35f};
    lead.instrument.wave = Waveform::Square;
    lead.instrument.duty = 0.25f;
    lead.instrument.lowPassHz = 3500;
    lead.instrument.envelope = {0.004f, 0.08f, 0.5f, 0.05f};
    AddMelody(lead, chords, {{0, 0, 2, -1, 1, 0, 2, 3}, {3, -1, 2, 1, 2, -1, 1, 0}, {0, 2, 3, 2, 1, -1, 0, -1},
                             {2, 2, 1, -1, 3, 2, 1, 2}},
              beat);

    Part bass{SynthVoice{}, {}, 0.6f};
    bass.instrument.wave = Waveform::Saw;
    bass.instrument.lowPassHz = 450;
    bass.instrument.envelope = {0.003f, 0.06f, 0.6f, 0.04f};
    Part kick{SynthVoice{}, {}, 0.8f};
    kick.instrument.wave = Waveform::Sine;
    kick.instrument.envelope = {0.001f, 0.08f, 0.0f, 0.02f};
    Part snare{SynthVoice{}, {}, 0.3f};
    snare.instrument.wave = Waveform::Noise;
    snare.instrument.lowPassHz = 7000;
    snare.instrument.highPassHz = 900;
    snare.instrument.envelope = {0.001f, 0.09f, 0.05f, 0.04f};
    Part hat{SynthVoice{}, {}, 0.1f};
    hat.instrument.wave = Waveform::Noise;
    hat.instrument.highPassHz = 7000;
    hat.instrument.envelope = {0.001f, 0.02f, 0.05f, 0.01f};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float b = static_cast<float>(bar) * 4;
        const int root = chords[bar].root;
        for (int i = 0; i < 8; ++i) {
            // Odd steps jump up an octave, so root 38 gives 38, 50, 38, 50 and so on. A length of
            // 0.42 in a half-beat step keeps the notes apart.
            bass.notes.push_back(Note(b + static_cast<float>(i) * 0.5f, 0.42f, root + (i % 2 == 1 ? 12 : 0), beat));
            hat.notes.push_back(Note(b + static_cast<float>(i) * 0.5f, 0.06f, 127, beat, i % 2 ? 0.6f : 1.0f));
        }
        // The kick falls on beats 0 and 2 with a softer repeat at 2.5, and the snare answers on
        // beats 1 and 3.
        kick.notes.push_back(Note(b, 0.25f, 33, beat));
        kick.notes.push_back(Note(b + 2, 0.25f, 33, beat));
        kick.notes.push_back(Note(b + 2.5f, 0.25f, 33, beat, 0.7f));
        snare.notes.push_back(Note(b + 1, 0.25f, 115, beat));
        snare.notes.push_back(Note(b + 3, 0.25f, 115, beat));
    }
    return Render(name, {lead, bass, kick, snare, hat}, beat * 4 * static_cast<float>(chords.size()));
}

}  // namespace wm

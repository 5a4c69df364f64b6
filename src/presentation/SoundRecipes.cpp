/*
 * Makes audio clips from code, with no sound files to load. Recipes() maps a clip name to a
 * function; apart from the two music entries, these shape a few voices with Tone, Noise, Pluck and
 * WithEnvelope and hand them to Mix, or give a short note list to Loop. Make runs the function for
 * a name, and Clip puts a cache shared between threads in front of it. Voices in a mix are placed
 * by their delays, so a recipe's timing can be read from those numbers.
 */
#include "presentation/SoundRecipes.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/audio/Synth.h"

namespace wm {
namespace {

using Recipe = std::function<AudioClipPtr(const std::string& name)>;

// A `from` and `to` that differ make the pitch slide over the voice; equal values hold it steady.
// Filters, vibrato and duty keep their SynthVoice defaults until a recipe sets them on the
// returned copy.
SynthVoice Tone(Waveform wave, float from, float to, float duration, float volume, float delay = 0) {
    SynthVoice v;
    v.wave = wave;
    v.startFrequency = from;
    v.endFrequency = to;
    v.duration = duration;
    v.volume = volume;
    v.delay = delay;
    return v;
}

// Noise stepping at `rate` per second; the filters shape it into hiss, crunch or rumble.
SynthVoice Noise(float rate, float duration, float volume, float lowPass, float highPass = 0, float delay = 0,
                 uint32_t seed = 7) {
    // The rate is given as both start and end, so the noise is steady by default. A recipe that
    // wants it to speed up or slow down overwrites endFrequency afterwards.
    SynthVoice v = Tone(Waveform::Noise, rate, rate, duration, volume, delay);
    v.lowPassHz = lowPass;
    v.highPassHz = highPass;
    v.seed = seed;
    return v;
}

// Works on its own copy, so a voice passed in by name keeps its old envelope; only the returned
// one has the new values.
SynthVoice WithEnvelope(SynthVoice v, float attack, float decay, float sustain, float release) {
    v.envelope = {attack, decay, sustain, release};
    return v;
}

// A short plucked note: quick attack, falls away to nothing.
SynthVoice Pluck(Waveform wave, int midi, float duration, float volume, float delay) {
    // Decay and release scale with the note, attack does not: a 0.06 s note gets 0.004 s + 0.036 s
    // + 0.018 s = 0.058 s, which just fits. Below 0.04 s the three would outlast the note.
    const float f = Synth::NoteFrequency(midi);
    return WithEnvelope(Tone(wave, f, f, duration, volume, delay), 0.004f, duration * 0.6f, 0.25f, duration * 0.3f);
}

AudioClipPtr Mix(const std::string& name, std::vector<SynthVoice> voices) { return Synth::Make(name, voices); }

// Loops must end exactly where they begin: Melody wraps tails round to the start.
AudioClipPtr Loop(const std::string& name, const SynthVoice& instrument, std::vector<SynthNote> notes, float length) {
    return Synth::Melody(name, instrument, notes, length);
}

const std::map<std::string, Recipe, std::less<>>& Recipes() {
    // Built once on first use and only read afterwards, so threads can share it without a lock.
    // The keys are matched exactly, including case and odd spellings such as in_boos_warnnig, and
    // std::less<> lets a string_view be looked up without making a string.
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"out_main_bgm", [](const std::string& n) { return SoundRecipes::MenuMusic(n); }},
        {"in_main_bgm", [](const std::string& n) { return SoundRecipes::RunMusic(n); }},

        // Interface: short, bright and dry so they never blur into one another.
        {"button_click_nor",
         [](const std::string& n) {
             SynthVoice v = Tone(Waveform::Square, 1250, 900, 0.06f, 0.6f);
             v.duty = 0.3f;
             return Mix(n, {WithEnvelope(v, 0.002f, 0.03f, 0.3f, 0.02f), Noise(9000, 0.015f, 0.2f, 0, 3000)});
         }},
        {"button_click_option",
         [](const std::string& n) {
             // The second tone starts at 0.05 s, the moment the first ends, and is a fifth higher
             // (1320 / 880 = 1.5).
             return Mix(n, {WithEnvelope(Tone(Waveform::Triangle, 880, 880, 0.05f, 0.7f), 0.002f, 0.02f, 0.5f, 0.02f),
                            WithEnvelope(Tone(Waveform::Triangle, 1320, 1320, 0.07f, 0.7f, 0.05f), 0.002f, 0.03f,
                                         0.4f, 0.03f)});
         }},
        {"button_click_up",
         [](const std::string& n) {
             std::vector<SynthVoice> v;
             const int notes[] = {84, 88, 91, 96};
             for (int i = 0; i < 4; ++i) {
                 // Notes start 0.06 s apart but last 0.09 s, so each overlaps the next by 0.03 s
                 // and the run ends at 0.27 s. The numbers climb a C major chord, C6 to C7.
                 SynthVoice p = Pluck(Waveform::Square, notes[i], 0.09f, 0.5f, 0.06f * static_cast<float>(i));
                 p.duty = 0.25f;
                 v.push_back(p);
             }
             return Mix(n, v);
         }},

        // Boss warning: a two-tone siren, one full rise and fall per loop.
        {"in_boos_warnnig",
         [](const std::string& n) {
             SynthVoice siren = Tone(Waveform::Saw, 440, 440, 0.8f, 0.6f);
             siren.lowPassHz = 2500;
             siren.vibratoHz = 6;
             siren.vibratoDepth = 0.02f;
             siren.envelope = {0.02f, 0.1f, 0.9f, 0.1f};
             // Two notes of 0.8 s fill the 1.6 s loop exactly, and the other pair doubles them an
             // octave (12 semitones) lower at 0.4. Changing the note length means changing the
             // later starts and the loop length too.
             return Loop(n, siren,
                         {{0.0f, 0.8f, 69, 1.0f}, {0.8f, 0.8f, 74, 1.0f}, {0.0f, 0.8f, 57, 0.4f},
                          {0.8f, 0.8f, 62, 0.4f}},
                         1.6f);
         }},

        // Combat.
        {"in_car_explosion",
         [](const std::string& n) {
             SynthVoice blast = Noise(5000, 1.3f, 0.9f, 1400);
             // Slowing the noise from 5000 to 300 steps per second makes the blast sink from hiss
             // into rumble.
             blast.endFrequency = 300;
             blast = WithEnvelope(blast, 0.005f, 0.25f, 0.5f, 0.8f);
             SynthVoice thump = WithEnvelope(Tone(Waveform::Sine, 120, 35, 0.6f, 1.0f), 0.003f, 0.2f, 0.5f, 0.3f);
             // Starts 0.15 s after the blast and takes seed 11, as the default seed 7 is already
             // in use by the blast.
             SynthVoice debris = Noise(9000, 0.5f, 0.25f, 0, 2500, 0.15f, 11);
             return Mix(n, {blast, thump, debris});
         }},
        {"in_bullet_default",
         [](const std::string& n) {
             SynthVoice crack = WithEnvelope(Tone(Waveform::Square, 900, 180, 0.09f, 0.55f), 0.001f, 0.04f, 0.3f, 0.04f);
             crack.duty = 0.4f;
             return Mix(n, {crack, WithEnvelope(Noise(12000, 0.05f, 0.5f, 0, 2000), 0.001f, 0.02f, 0.3f, 0.02f)});
         }},
        {"in_zombie_hit",
         [](const std::string& n) {
             return Mix(n, {WithEnvelope(Noise(3000, 0.12f, 0.7f, 1500), 0.002f, 0.05f, 0.3f, 0.05f),
                            WithEnvelope(Tone(Waveform::Sine, 190, 80, 0.11f, 0.8f), 0.002f, 0.05f, 0.4f, 0.04f)});
         }},
        {"in_car_hit",
         [](const std::string& n) {
             SynthVoice ring = WithEnvelope(Tone(Waveform::Triangle, 1250, 1180, 0.25f, 0.35f), 0.002f, 0.1f, 0.3f,
                                            0.12f);
             return Mix(n, {WithEnvelope(Tone(Waveform::Square, 320, 140, 0.14f, 0.5f), 0.001f, 0.05f, 0.4f, 0.06f),
                            WithEnvelope(Noise(8000, 0.15f, 0.5f, 0, 1500), 0.001f, 0.05f, 0.3f, 0.07f), ring});
         }},

        // Rewards.
        {"skill_upgrade",
         [](const std::string& n) {
             std::vector<SynthVoice> v;
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) v.push_back(Pluck(Waveform::Triangle, notes[i], 0.14f, 0.6f, 0.08f * static_cast<float>(i)));
             // Comes in at 0.3 s, while the last pluck (0.24 s to 0.38 s) still sounds, and ends
             // at 0.7 s. Its 2093 Hz is C7, an octave above that pluck's note 84.
             SynthVoice shine = WithEnvelope(Tone(Waveform::Sine, 2093, 2093, 0.4f, 0.3f, 0.3f), 0.01f, 0.1f, 0.5f, 0.25f);
             shine.vibratoHz = 9;
             shine.vibratoDepth = 0.01f;
             v.push_back(shine);
             return Mix(n, v);
         }},
        {"gold_drop",
         [](const std::string& n) {
             // The first note ends at 0.06 s, just after the other two begin at 0.05 s, which
             // joins them without a gap. Note 108 sits an octave above 96 and is kept quiet at
             // 0.15.
             return Mix(n, {Pluck(Waveform::Sine, 91, 0.06f, 0.6f, 0), Pluck(Waveform::Sine, 96, 0.2f, 0.7f, 0.05f),
                            Pluck(Waveform::Triangle, 108, 0.12f, 0.15f, 0.05f)});
         }},
        {"dia_drop",
         [](const std::string& n) {
             std::vector<SynthVoice> v;
             const int notes[] = {93, 100, 105};
             for (int i = 0; i < 3; ++i) {
                 SynthVoice p = Pluck(Waveform::Triangle, notes[i], 0.25f, 0.5f, 0.05f * static_cast<float>(i));
                 p.vibratoHz = 12;
                 p.vibratoDepth = 0.008f;
                 v.push_back(p);
             }
             return Mix(n, v);
         }},
        {"in_win",
         [](const std::string& n) {
             std::vector<SynthVoice> v;
             const int lead[] = {72, 76, 79, 84};
             const float at[] = {0, 0.15f, 0.3f, 0.45f};
             for (int i = 0; i < 4; ++i) {
                 SynthVoice p = Pluck(Waveform::Square, lead[i], i == 3 ? 0.8f : 0.16f, 0.45f, at[i]);
                 p.duty = 0.25f;
                 // Gives the closing note a sustain of 0.6 in place of Pluck's 0.25, so the 0.8 s
                 // note is held and not plucked.
                 if (i == 3) p.envelope = {0.01f, 0.2f, 0.6f, 0.3f};
                 v.push_back(p);
             }
             v.push_back(WithEnvelope(Tone(Waveform::Triangle, Synth::NoteFrequency(48), Synth::NoteFrequency(48), 1.2f,
                                           0.5f, 0.45f),
                                      0.01f, 0.3f, 0.6f, 0.4f));
             return Mix(n, v);
         }},
        {"in_lose",
         [](const std::string& n) {
             std::vector<SynthVoice> v;
             const int notes[] = {67, 64, 60, 55};
             for (int i = 0; i < 4; ++i) {
                 const float f = Synth::NoteFrequency(notes[i]);
                 // The first three notes last 0.26 s of a 0.28 s step, leaving a 0.02 s gap. The
                 // fourth starts at 0.84 s, lasts 0.9 s and sags to 97% of its pitch, about half a
                 // semitone.
                 SynthVoice p = Tone(Waveform::Saw, f, i == 3 ? f * 0.97f : f, i == 3 ? 0.9f : 0.26f, 0.5f,
                                     0.28f * static_cast<float>(i));
                 p.lowPassHz = 1200;
                 p.envelope = {0.01f, 0.1f, 0.7f, i == 3 ? 0.5f : 0.08f};
                 if (i == 3) {
                     p.vibratoHz = 5;
                     p.vibratoDepth = 0.015f;
                 }
                 v.push_back(p);
             }
             return Mix(n, v);
         }},
        {"in_car_start",
         [](const std::string& n) {
             SynthVoice engine = Tone(Waveform::Saw, 55, 110, 0.9f, 0.7f);
             engine.vibratoHz = 22;
             engine.vibratoDepth = 0.12f;
             engine.lowPassHz = 700;
             engine.envelope = {0.05f, 0.2f, 0.8f, 0.25f};
             SynthVoice crank = WithEnvelope(Noise(400, 0.35f, 0.4f, 900), 0.01f, 0.1f, 0.6f, 0.1f);
             return Mix(n, {crank, engine});
         }},

        // Roulette: a ratchet of four ticks per loop, then a bell when it stops.
        {"skill_spin",
         [](const std::string& n) {
             SynthVoice tick = WithEnvelope(Tone(Waveform::Square, 1500, 1500, 0.03f, 0.6f), 0.001f, 0.015f, 0.2f, 0.01f);
             // Ticks come every 0.125 s and the loop is 0.5 s long, so the step from the last tick
             // back to the first is the same 0.125 s and the ratchet does not stumble.
             return Loop(n, tick, {{0, 0.03f, 90, 1}, {0.125f, 0.03f, 88, 0.8f}, {0.25f, 0.03f, 90, 1},
                                   {0.375f, 0.03f, 86, 0.8f}},
                         0.5f);
         }},
        {"skill_spin_end",
         [](const std::string& n) {
             return Mix(n, {WithEnvelope(Tone(Waveform::Triangle, 1046.5f, 1046.5f, 0.7f, 0.6f), 0.003f, 0.25f, 0.3f, 0.4f),
                            WithEnvelope(Tone(Waveform::Sine, 1568, 1568, 0.6f, 0.4f, 0.04f), 0.003f, 0.2f, 0.3f, 0.35f),
                            Noise(9000, 0.02f, 0.3f, 0, 4000)});
         }},

        // Skills.
        {"skill_blizzard",
         [](const std::string& n) {
             // Attacks of 0.3 s and 0.2 s let both layers swell in, unlike the combat sounds,
             // which open within 0.005 s.
             SynthVoice wind = WithEnvelope(Noise(14000, 1.0f, 0.6f, 6000, 2500), 0.3f, 0.2f, 0.7f, 0.4f);
             SynthVoice shimmer = WithEnvelope(Tone(Waveform::Sine, 1800, 2700, 0.9f, 0.25f, 0.05f), 0.2f, 0.2f, 0.6f, 0.3f);
             shimmer.vibratoHz = 14;
             shimmer.vibratoDepth = 0.03f;
             return Mix(n, {wind, shimmer});
         }},
        {"skill_bombdrone",
         [](const std::string& n) {
             SynthVoice blast = WithEnvelope(Noise(4000, 0.6f, 0.8f, 1000), 0.003f, 0.15f, 0.4f, 0.35f);
             blast.endFrequency = 500;
             return Mix(n, {blast, WithEnvelope(Tone(Waveform::Sine, 95, 35, 0.4f, 0.9f), 0.002f, 0.15f, 0.4f, 0.2f)});
         }},
        {"skill_electricshield",
         [](const std::string& n) {
             SynthVoice zap = WithEnvelope(Tone(Waveform::Saw, 220, 180, 0.25f, 0.5f), 0.002f, 0.08f, 0.5f, 0.1f);
             zap.vibratoHz = 60;
             zap.vibratoDepth = 0.5f;
             return Mix(n, {zap, WithEnvelope(Noise(16000, 0.2f, 0.4f, 0, 4000), 0.001f, 0.06f, 0.4f, 0.08f)});
         }},
        {"skill_energyshield",
         [](const std::string& n) {
             SynthVoice hum = WithEnvelope(Tone(Waveform::Sine, 400, 800, 0.35f, 0.6f), 0.02f, 0.1f, 0.7f, 0.15f);
             hum.vibratoHz = 8;
             hum.vibratoDepth = 0.03f;
             return Mix(n, {hum, WithEnvelope(Tone(Waveform::Triangle, 800, 1600, 0.3f, 0.3f), 0.02f, 0.1f, 0.5f, 0.12f)});
         }},
        {"skill_firenova",
         [](const std::string& n) {
             SynthVoice roar = WithEnvelope(Noise(800, 0.8f, 0.7f, 2200), 0.08f, 0.2f, 0.6f, 0.4f);
             roar.endFrequency = 3500;
             SynthVoice body = Tone(Waveform::Saw, 120, 55, 0.6f, 0.4f);
             body.lowPassHz = 500;
             return Mix(n, {roar, WithEnvelope(body, 0.02f, 0.2f, 0.5f, 0.3f)});
         }},
        {"skill_fireshot",
         [](const std::string& n) {
             return Mix(n, {WithEnvelope(Noise(2500, 0.28f, 0.6f, 2500), 0.01f, 0.1f, 0.5f, 0.12f),
                            WithEnvelope(Tone(Waveform::Sine, 520, 190, 0.22f, 0.6f), 0.005f, 0.08f, 0.5f, 0.1f)});
         }},
        {"skill_iceshot",
         [](const std::string& n) {
             return Mix(n, {WithEnvelope(Tone(Waveform::Sine, 2000, 1200, 0.2f, 0.6f), 0.002f, 0.08f, 0.4f, 0.08f),
                            Pluck(Waveform::Triangle, 103, 0.18f, 0.35f, 0.05f),
                            WithEnvelope(Noise(15000, 0.08f, 0.25f, 0, 5000), 0.001f, 0.03f, 0.3f, 0.03f)});
         }},
        {"skill_minigundrone",
         [](const std::string& n) {
             std::vector<SynthVoice> v;
             for (int i = 0; i < 3; ++i) {
                 // One delay serves both the tone and the noise of a shot, which keeps them
                 // together. Shots are 0.05 s apart and the tone lasts 0.04 s, so there is a 0.01
                 // s gap; seeds 3, 4 and 5 give each shot noise of its own.
                 const float at = 0.05f * static_cast<float>(i);
                 v.push_back(WithEnvelope(Tone(Waveform::Square, 700, 240, 0.04f, 0.5f, at), 0.001f, 0.015f, 0.3f, 0.015f));
                 v.push_back(WithEnvelope(Noise(10000, 0.03f, 0.35f, 0, 2500, at, 3 + i), 0.001f, 0.01f, 0.3f, 0.01f));
             }
             return Mix(n, v);
         }},
        {"skill_omnidrone",
         [](const std::string& n) {
             SynthVoice pew = WithEnvelope(Tone(Waveform::Square, 1100, 380, 0.12f, 0.45f), 0.001f, 0.05f, 0.4f, 0.05f);
             pew.duty = 0.125f;
             // A copy taken after duty is set, so both shots share it. The second starts at 0.08
             // s, before the first ends at 0.12 s, and slides from 1300 Hz to the same 380 Hz.
             SynthVoice second = pew;
             second.delay = 0.08f;
             second.startFrequency = 1300;
             return Mix(n, {pew, second, WithEnvelope(Noise(9000, 0.05f, 0.2f, 0, 3000), 0.001f, 0.02f, 0.3f, 0.02f)});
         }},
        {"skill_rotateshield",
         [](const std::string& n) {
             SynthVoice swish = WithEnvelope(Noise(7000, 0.28f, 0.6f, 3200, 800), 0.1f, 0.08f, 0.6f, 0.1f);
             SynthVoice edge = Tone(Waveform::Saw, 300, 620, 0.25f, 0.2f);
             edge.lowPassHz = 1800;
             return Mix(n, {swish, WithEnvelope(edge, 0.08f, 0.08f, 0.5f, 0.08f)});
         }},
        {"skill_stunshield",
         [](const std::string& n) {
             SynthVoice buzz = WithEnvelope(Tone(Waveform::Square, 1500, 1400, 0.22f, 0.4f), 0.002f, 0.06f, 0.6f, 0.08f);
             buzz.vibratoHz = 30;
             buzz.vibratoDepth = 0.2f;
             return Mix(n, {buzz, WithEnvelope(Noise(14000, 0.1f, 0.35f, 0, 3000), 0.001f, 0.04f, 0.3f, 0.04f)});
         }},
        {"skill_stunshot",
         [](const std::string& n) {
             // Delayed by 0.04 s and 0.12 s long, so it ends together with the 0.16 s rising tone.
             SynthVoice whirr = WithEnvelope(Tone(Waveform::Square, 1800, 1800, 0.12f, 0.25f, 0.04f), 0.005f, 0.04f, 0.5f, 0.05f);
             whirr.vibratoHz = 40;
             whirr.vibratoDepth = 0.15f;
             return Mix(n, {WithEnvelope(Tone(Waveform::Triangle, 900, 1800, 0.16f, 0.6f), 0.003f, 0.06f, 0.5f, 0.06f),
                            whirr});
         }},
        {"skill_thundernova",
         [](const std::string& n) {
             SynthVoice crack = WithEnvelope(Noise(16000, 0.15f, 0.7f, 0, 3000), 0.001f, 0.05f, 0.4f, 0.08f);
             // Rumble and body wait 0.05 s so that the crack is heard first; the rumble runs on to
             // 1.15 s, a full second after the crack has ended at 0.15 s.
             SynthVoice rumble = WithEnvelope(Noise(600, 1.1f, 0.8f, 500, 0, 0.05f, 21), 0.03f, 0.3f, 0.6f, 0.6f);
             SynthVoice body = Tone(Waveform::Saw, 85, 38, 0.9f, 0.4f, 0.05f);
             body.lowPassHz = 400;
             return Mix(n, {crack, rumble, WithEnvelope(body, 0.02f, 0.3f, 0.5f, 0.4f)});
         }},
    };
    return recipes;
}

}  // namespace

AudioClipPtr SoundRecipes::Make(std::string_view clipName) {
    const auto& recipes = Recipes();
    const auto it = recipes.find(clipName);
    if (it == recipes.end()) return nullptr;
    return it->second(it->first);
}

AudioClipPtr SoundRecipes::Clip(std::string_view clipName) {
    // Never destroyed: the sound thread may still be finishing a clip while the process exits.
    static std::mutex& lock = *new std::mutex;
    static auto& cache = *new std::map<std::string, AudioClipPtr, std::less<>>;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (const auto it = cache.find(clipName); it != cache.end()) return it->second;
    }
    // Made outside the lock: the sound thread and the game may each be making a clip.
    AudioClipPtr clip = Make(clipName);
    // An unknown name is not cached, so null is returned afresh each time.
    if (!clip) return clip;
    std::lock_guard<std::mutex> guard(lock);
    // If two threads made the same clip, emplace keeps the one stored first and returns it to
    // both, so callers share one clip per name for the whole process.
    return cache.emplace(std::string(clipName), clip).first->second;
}

bool SoundRecipes::Has(std::string_view clipName) { return Recipes().contains(clipName); }

std::vector<std::string> SoundRecipes::Names() {
    std::vector<std::string> names;
    // Names come out in sorted order, because the map is ordered.
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace wm

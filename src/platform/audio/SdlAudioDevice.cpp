/*
 * Resamples clips to raw 16-bit sound for SDL2_mixer and keeps a table of voices in which entry i
 * stands for mixer channel i. Play takes a converted chunk from the cache, or makes a private one
 * for a start part-way in, puts it on a free channel and gives out an id; later calls find the
 * channel again through that id. The chunks point into buffers owned here, so a channel is halted
 * before its buffer goes. Positions are reckoned from the time given to Advance, not read from the
 * mixer.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace wm {
namespace {

constexpr int kOutputRate = 44100;

// Quitting the audio subsystem joins SDL's device-watch thread, which sleeps a tenth of a
// second between looks: on a machine without sound that was a third of the start-up. After
// a failed open the subsystem stays up, once, until the process ends.
void LeaveSubsystemUp() {
    static bool held = false;
    if (held) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the reference of this open, not the held one
    held = true;
}

// Pitches are cached to the hundredth.
int PitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 100.0f)); }

}  // namespace

SdlAudioDevice::Converted::~Converted() {
    // The chunk only borrows pcm, so this frees its header; the samples go afterwards with the
    // vector.
    if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio output (") + SDL_GetError() + "), sound is off");
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "), sound is off");
        LeaveSubsystemUp();
        return nullptr;
    }
    // The mixer may settle on another rate or channel count than asked for, and Convert must write
    // what it really uses. The sample format has to match exactly, because Convert writes int16_t.
    int frequency = 0, outChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outChannels);
    if (format != AUDIO_S16SYS || frequency <= 0 || outChannels <= 0) {
        Log::Warning("Audio: the mixer opened in an unexpected format, sound is off");
        Mix_CloseAudio();
        LeaveSubsystemUp();
        return nullptr;
    }
    // The table takes the count the mixer granted, so channel numbers index it directly.
    const int mixChannels = Mix_AllocateChannels(std::max(1, channels));
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, outChannels, mixChannels));
}

SdlAudioDevice::SdlAudioDevice(int frequency, int outChannels, int mixChannels)
    : m_frequency(frequency), m_outChannels(outChannels), m_channels(static_cast<size_t>(mixChannels)) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Silence comes first, since the mixer reads the buffers that the next two lines free. The
    // chunks go while the mixer is still open, and the subsystem is left last.
    Mix_HaltChannel(-1);
    m_channels.clear();
    m_cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioDevice::Converted> SdlAudioDevice::Convert(const AudioClipPtr& clip, float pitch,
                                                                   double startSeconds) const {
    // Resample by linear interpolation: playing `pitch` times faster is reading the
    // clip at that step per output frame.
    const std::vector<float>& in = clip->Samples();
    // Source samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz device gives 22050
    // * 2 / 44100 = 1, so one second of clip becomes 22050 frames, half a second of sound.
    const double step = static_cast<double>(clip->SampleRate()) * pitch / m_frequency;
    const double first = std::max(0.0, startSeconds) * clip->SampleRate();
    // Rounding down keeps the last read position inside the clip. A start at or past the end gives
    // no frames, the chunk stays null and Play answers 0.
    const size_t frames = in.empty() || first >= static_cast<double>(in.size())
                              ? 0
                              : static_cast<size_t>((static_cast<double>(in.size()) - first) / step);
    auto out = std::make_unique<Converted>();
    out->clip = clip;
    out->pcm.resize(frames * static_cast<size_t>(m_outChannels) * sizeof(int16_t));
    auto* pcm = reinterpret_cast<int16_t*>(out->pcm.data());
    for (size_t f = 0; f < frames; ++f) {
        const double at = first + static_cast<double>(f) * step;
        const size_t i = static_cast<size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(i));
        const float a = in[i];
        // The last sample has no neighbour to blend towards, so it is held.
        const float b = i + 1 < in.size() ? in[i + 1] : a;
        const auto sample = static_cast<int16_t>(std::lround((a + (b - a) * frac) * 32767.0f));
        // The clip is read as one channel; each output channel gets the same sample.
        for (int c = 0; c < m_outChannels; ++c) pcm[f * static_cast<size_t>(m_outChannels) + static_cast<size_t>(c)] = sample;
    }
    if (frames > 0) out->chunk = Mix_QuickLoad_RAW(out->pcm.data(), static_cast<Uint32>(out->pcm.size()));
    return out;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    // Free entries carry voice 0, so without this test id 0 would match the first free channel.
    if (voice == 0) return -1;
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
}

void SdlAudioDevice::Release(int channel) {
    // Halt before clearing: resetting the entry destroys a private chunk the mixer may still be
    // reading.
    Mix_HaltChannel(channel);
    m_channels[static_cast<size_t>(channel)] = Channel{};
}

AudioDevice::VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings,
                                          double startSeconds) {
    if (!clip || clip->SampleCount() == 0) return 0;
    // The lower bound keeps the step in Convert, which is a divisor there, above zero.
    const float pitch = std::clamp(settings.pitch, 0.05f, 4.0f);
    // The mixer repeats the whole chunk, so one cut part-way in would never play the clip's
    // beginning.
    if (settings.loop) startSeconds = 0;
    std::unique_ptr<Converted> own;
    Mix_Chunk* chunk = nullptr;
    if (startSeconds > 0) {
        own = Convert(clip, pitch, startSeconds);
        chunk = own->chunk;
    } else {
        // Pitches 1.0 and 1.004 both give key 100 and share the first conversion made. The entry
        // holds its clip, so the address in the key cannot pass to another clip.
        auto& cached = m_cache[{clip.get(), PitchKey(pitch)}];
        if (!cached) cached = Convert(clip, pitch, 0);
        chunk = cached->chunk;
    }
    if (!chunk) return 0;
    // A channel whose sound has ended may be taken again: free what it held first.
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].voice != 0 && !Mix_Playing(static_cast<int>(i))) Release(static_cast<int>(i));
    }
    // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channels.size()) {
        Log::Warning("Audio: every channel is busy, " + clip->Name() + " dropped");
        return 0;
    }
    // A channel keeps its volume from one sound to the next, so each play sets it. The range 0..1
    // maps to 0..128: 0.5 gives 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(settings.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Channel& c = m_channels[static_cast<size_t>(channel)];
    // Ids start at 1, which leaves 0 to mean no voice.
    c.voice = m_nextId++;
    c.position = startSeconds;
    c.length = clip->Length();
    c.pitch = pitch;
    c.loop = settings.loop;
    // Only ownership moves; the Converted stays where it is, so the chunk now playing remains
    // valid.
    c.own = std::move(own);
    return c.voice;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Release(channel);
}

void SdlAudioDevice::StopAll() {
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].voice != 0) Release(static_cast<int>(i));
    }
}

void SdlAudioDevice::Adjust(VoiceId voice, const VoiceSettings& settings) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(settings.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

double SdlAudioDevice::Position(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // Seconds into the clip, not seconds heard; an unknown or ended voice answers 0.
    return channel >= 0 && Mix_Playing(channel) ? m_channels[static_cast<size_t>(channel)].position : 0.0;
}

void SdlAudioDevice::Advance(float realSeconds) {
    const double dt = std::max(0.0f, realSeconds);
    for (Channel& c : m_channels) {
        if (c.voice == 0) continue;
        // At pitch 2, half a second of real time covers one second of clip.
        c.position += dt * c.pitch;
        // A 3 second loop that reaches 3.1 carries on at 0.1; a single play stops at its length.
        if (c.loop && c.length > 0) c.position = std::fmod(c.position, c.length);
        else c.position = std::min(c.position, c.length);
    }
}

}  // namespace wm

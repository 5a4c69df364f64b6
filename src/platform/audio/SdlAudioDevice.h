#pragma once
// Sound through SDL2_mixer. Each voice takes a mixer channel; clips are converted to
// the device's format once per pitch and kept while the device lives. Pitch and loop
// are fixed when a voice starts (volume changes at any time); a loop always starts
// from the top of its clip.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace wm {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the audio output; null (with the reason in the log) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(int channels = 32);
    ~SdlAudioDevice() override;

    const char* Name() const override { return "sdl2_mixer"; }
    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings, double startSeconds) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void Adjust(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(float realSeconds) override;

private:
    struct Converted {
        AudioClipPtr clip;  // keeps the clip alive while its chunk exists
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
        ~Converted();
    };
    struct Channel {
        VoiceId voice = 0;
        double position = 0;
        double length = 0;
        float pitch = 1;
        bool loop = false;
        // A chunk that starts part-way into its clip belongs to this one play.
        std::unique_ptr<Converted> own;
    };

    SdlAudioDevice(int frequency, int outChannels, int mixChannels);
    std::unique_ptr<Converted> Convert(const AudioClipPtr& clip, float pitch, double startSeconds) const;
    int ChannelOf(VoiceId voice) const;
    void Release(int channel);

    int m_frequency;
    int m_outChannels;
    std::vector<Channel> m_channels;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Converted>> m_cache;
    VoiceId m_nextId = 1;
};

}  // namespace wm

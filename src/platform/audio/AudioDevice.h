#pragma once
// Where sound goes. Game code never talks to a device: AudioSource does. A null device
// (the default, headless) only keeps time; the SDL2_mixer device plays for real.
// Devices run on real time: the game-time scale never slows or stops sound.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace wm {

struct VoiceSettings {
    float volume = 1;  // final loudness 0..1, mixer groups and mute included
    float pitch = 1;   // playback speed; also how fast the clip's time runs
    bool loop = false;
};

class AudioDevice {
public:
    using VoiceId = uint64_t;  // 0: no voice

    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;

    // Starts `clip` at `startSeconds` into it. Returns 0 when nothing could start.
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings, double startSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // New volume (and pitch and loop where the device can change them while playing).
    virtual void Adjust(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (wrapping on loops); 0 for a voice that is over.
    virtual double Position(VoiceId voice) const = 0;
    // Once a frame with the real length of the frame.
    virtual void Advance(float realSeconds) = 0;

    // The device in use: a null device until the app sets another.
    static AudioDevice& Current();
    // Switches device (null: back to a null device). Voices of the old device end;
    // sources playing on it stop.
    static void SetCurrent(std::unique_ptr<AudioDevice> device);
    // Bumped by SetCurrent, so sources can tell their voice belonged to an old device.
    static uint64_t Generation();
};

}  // namespace wm

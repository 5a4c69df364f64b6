#pragma once
// A sound player on a scene object: a clip with volume, pitch, loop, mute and a mixer
// group. Sound runs in real time (the game-time scale never touches it); the engine
// moves the audio device's clock late in every frame, so IsPlaying turns false once a
// clip has played out. Disabling the component or its object stops the sound.

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace wm {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // A new clip stops the old one.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return m_clip; }
    // Seconds of the clip at pitch 1; 0 without a clip.
    float ClipLength() const;

    void SetVolume(float volume);  // 0..1
    float Volume() const { return m_volume; }
    void SetPitch(float pitch);  // 0.05..4
    float Pitch() const { return m_pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return m_loop; }
    void SetMute(bool mute);
    bool Mute() const { return m_mute; }
    // "Master", "BGM", "SFX" or a group added to the mixer; unknown names play through Master.
    void SetMixerGroup(std::string group);
    const std::string& MixerGroup() const { return m_group; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }
    bool PlayOnAwake() const { return m_playOnAwake; }

    // From the start (or from Time() set while stopped); restarts a playing clip.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; setting it while playing jumps there.
    float Time() const;
    void SetTime(float seconds);

    // The loudness the device is given: volume x mixer groups, 0 when muted.
    float EffectiveVolume() const;

    // Moves the audio clock every frame; idempotent, and making a source calls it.
    static void InstallEngineSystem();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void UpdateAudioSources();
    VoiceSettings Settings() const;
    void PushSettings();
    bool VoiceLive() const;

    AudioClipPtr m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    std::string m_group = "Master";
    AudioDevice::VoiceId m_voice = 0;
    uint64_t m_deviceGeneration = 0;
    uint64_t m_mixerVersion = 0;
    float m_startTime = 0;  // where the next Play starts
};

}  // namespace wm

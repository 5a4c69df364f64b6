#pragma once
// One pooled effect player: an audio source that plays a catalogue sound and hands
// itself back when the sound has played out (a looping sound plays until stopped).

#include "platform/engine/Component.h"
#include "presentation/ISfxAudio.h"
#include "presentation/Sound.h"

namespace wm {

class AudioSource;
class GameObject;
class Transform;

class SoundSourceComponent : public Component, public ISfxAudio {
public:
    static constexpr const char* kTemplatePath = "Prefab/Sound/SoundSource";

    ISfxAudioComplete complete;
    AudioSource* audioSource = nullptr;
    Sound sound;

    void Active(const Sound& sound, const std::string& audioMixerGroup, ISfxAudioComplete complete) override;
    void DisActive() override;
    void Mute(bool active) override;
    bool CheckName(std::string_view name) const override { return name == sound.name; }

    bool IsPlaying() const;

    // The object an effect player is copied from: inactive, with its audio source.
    static GameObject* Build();
    // Registers Build under kTemplatePath unless something is registered there already.
    static void RegisterTemplate();

protected:
    void Awake() override;
};

}  // namespace wm

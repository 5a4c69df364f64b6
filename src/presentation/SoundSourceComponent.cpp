/*
 * Plays one catalogue sound through an AudioSource and tells its owner when the sound is over.
 * Active stores the sound and the callback, switches the object on, sets up the source and, for a
 * one-shot, schedules DisActive. DisActive, reached by that timer or called directly, stops the
 * source, switches the object off and runs the callback last.
 */
#include "presentation/SoundSourceComponent.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

namespace wm {
namespace {

constexpr const char* kStopCall = "DisActive";

}  // namespace

// Keeps a source that is already assigned, then looks on the object, and adds a new one only as
// the last resort.
void SoundSourceComponent::Awake() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
}

void SoundSourceComponent::Active(const Sound& sound_, const std::string& audioMixerGroup, ISfxAudioComplete complete_) {
    complete = std::move(complete_);
    sound = sound_;
    gameObject()->SetActive(true);
    if (!audioSource) Awake();
    audioSource->SetVolume(sound.volume);
    audioSource->SetLoop(sound.loop);
    audioSource->SetPitch(sound.pitch);
    audioSource->SetClip(sound.clip);
    audioSource->SetMixerGroup(audioMixerGroup);
    audioSource->Play();
    if (!sound.loop) {
        // A higher pitch plays the clip faster, so it is done sooner.
        const float length = audioSource->ClipLength() / std::max(0.05f, audioSource->Pitch());
        // A 2-second clip at pitch 2 is stopped after 1 second. The 0.05 floor keeps a zero or
        // negative pitch out of the division.
        Invoke(kStopCall, length, [this] { DisActive(); });
    }
}

void SoundSourceComponent::DisActive() {
    if (audioSource) audioSource->Stop();
    // After an early stop the timer is still pending and could cut off the next sound played here.
    CancelInvoke(kStopCall);
    gameObject()->SetActive(false);
    if (complete) {
        // The owner may hand this player out again from inside the call.
        const ISfxAudioComplete done = complete;
        // Run from a copy because a nested Active assigns `complete`, which would replace the
        // function while it executes.
        done(this);
    }
}

void SoundSourceComponent::Mute(bool active) {
    if (audioSource) audioSource->SetMute(active);
}

bool SoundSourceComponent::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

GameObject* SoundSourceComponent::Build() {
    GameObject* obj = GameObject::Create("SoundSource", nullptr, false);
    auto* source = obj->AddComponent<AudioSource>();
    // Switching a copy on must not start playback before Active has set the clip.
    source->SetPlayOnAwake(false);
    obj->AddComponent<SoundSourceComponent>()->audioSource = source;
    return obj;
}

void SoundSourceComponent::RegisterTemplate() {
    if (!Templates::Exists(kTemplatePath)) Templates::Register(kTemplatePath, &SoundSourceComponent::Build, false);
}

}  // namespace wm

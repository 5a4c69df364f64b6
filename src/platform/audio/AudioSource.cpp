/*
 * Connects scene components to the current audio device. A source stores its settings and the id
 * of at most one voice; setters store a value and push it to that voice if it is still live.
 * Sources register themselves in a shared list, and a system run after each late update advances
 * the device and refreshes the voices whose mixer version is out of date.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace wm {
namespace {

// Raw pointers without ownership: the constructor adds a source and the destructor removes it, so
// the list holds no dead ones.
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

std::string OwnerName(const AudioSource& source) {
    return source.gameObject() ? source.gameObject()->Name() : std::string("(detached)");
}

}  // namespace

// Once a frame: the device's clock moves on, and sources pick up mixer changes.
void UpdateAudioSources() {
    AudioDevice::Current().Advance(Time::UnscaledDeltaTime());
    const uint64_t version = AudioMixer::Version();
    for (AudioSource* s : Sources()) {
        // Silent sources are skipped, as Play reads the mixer afresh when they start.
        if (s->m_voice != 0 && s->m_mixerVersion != version) s->PushSettings();
    }
}

AudioSource::AudioSource() {
    InstallEngineSystem();
    Sources().push_back(this);
}

AudioSource::~AudioSource() {
    if (VoiceLive()) AudioDevice::Current().Stop(m_voice);
    auto& all = Sources();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::InstallEngineSystem() {
    static bool installed = false;
    if (installed) return;
    // Without this flag each new source would add another system, and the device clock would
    // advance several times a frame.
    installed = true;
    Engine::AddSystem(EnginePhase::AfterLateUpdate, [](float) { UpdateAudioSources(); });
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again neither interrupts it nor clears a start time set earlier.
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
    m_startTime = 0;
}

float AudioSource::ClipLength() const { return m_clip ? m_clip->Length() : 0.0f; }

void AudioSource::SetVolume(float volume) {
    m_volume = std::isfinite(volume) ? Clamp01(volume) : 1.0f;
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 4.0f) : 1.0f;
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    PushSettings();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    PushSettings();
}

void AudioSource::SetMixerGroup(std::string group) {
    if (!AudioMixer::HasGroup(group)) {
        Log::Warning("AudioSource on " + OwnerName(*this) + ": no mixer group '" + group + "', playing through Master");
    }
    // An unknown name is kept, so the source moves to that group if it is added to the mixer
    // later.
    m_group = std::move(group);
    PushSettings();
}

float AudioSource::EffectiveVolume() const {
    // Muting only sets the loudness to zero: the voice plays on, and unmuting resumes at the point
    // the clip has reached by then.
    return m_mute ? 0.0f : m_volume * AudioMixer::EffectiveVolume(m_group);
}

VoiceSettings AudioSource::Settings() const { return {EffectiveVolume(), m_pitch, m_loop}; }

// Voice ids mean something only on the device that issued them; a new null device counts from 1
// again. The generation check stops an old id from reaching another sound's voice.
bool AudioSource::VoiceLive() const {
    return m_voice != 0 && m_deviceGeneration == AudioDevice::Generation();
}

void AudioSource::PushSettings() {
    // Noted even without a live voice, so the per-frame check does not come back here until the
    // mixer changes again.
    m_mixerVersion = AudioMixer::Version();
    if (VoiceLive()) AudioDevice::Current().Adjust(m_voice, Settings());
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("AudioSource on " + OwnerName(*this) + ": Play without a clip");
        return;
    }
    // A source without a game object skips this test and may play detached.
    if (gameObject() && !IsActiveAndEnabled()) {
        Log::Warning("AudioSource on " + OwnerName(*this) + ": cannot play while disabled");
        return;
    }
    if (VoiceLive()) AudioDevice::Current().Stop(m_voice);
    m_mixerVersion = AudioMixer::Version();
    // The device returns 0 when nothing started, which VoiceLive then reads as no voice.
    m_voice = AudioDevice::Current().Play(m_clip, Settings(), m_startTime);
    m_deviceGeneration = AudioDevice::Generation();
    // The start time serves one Play; the next begins at 0 unless SetTime is called again.
    m_startTime = 0;
}

void AudioSource::Stop() {
    if (VoiceLive()) AudioDevice::Current().Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::IsPlaying() const { return VoiceLive() && AudioDevice::Current().IsPlaying(m_voice); }

float AudioSource::Time() const {
    if (IsPlaying()) return static_cast<float>(AudioDevice::Current().Position(m_voice));
    // Once a clip has played out this is normally 0, because Play used up the start time.
    return m_startTime;
}

void AudioSource::SetTime(float seconds) {
    const float length = ClipLength();
    m_startTime = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    // Jumping means starting a new voice at the new time. In a 3 s clip, 5 is clamped to 3, so on
    // the null device a clip that does not loop simply ends.
    if (IsPlaying()) Play();
}

void AudioSource::OnEnable() {
    // Disabling stopped the voice, so enabling again starts the clip over instead of resuming it.
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace wm

/*
 * Simulates playback with clocks alone. Play logs the request and adds a voice, Advance moves each
 * voice on and removes those that have run out, and the queries look the voice up by id. Being in
 * the list is what counts as playing, so a finished voice and an unknown id give the same answers.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace wm {

// The pointer is good only until m_voices next changes, since adding or erasing moves the
// elements.
NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) {
    for (Voice& v : m_voices) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    for (const Voice& v : m_voices) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

AudioDevice::VoiceId NullAudioDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings,
                                           double startSeconds) {
    if (!clip) return 0;
    // At 4096 records the oldest 2048 go, so the list holds 2049 once the new one is added.
    // Dropping half at once avoids shifting the whole list at every later Play.
    if (m_history.size() >= kHistoryLimit)
        m_history.erase(m_history.begin(), m_history.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
    // Recorded before the checks below, so the history also holds requests that start no voice.
    m_history.push_back({clip->Name(), settings, clip->Length()});
    const double length = clip->Length();
    // Refusing empty clips here also keeps a zero length out of the fmod calls in this method and
    // in Advance.
    if (length <= 0 || (!settings.loop && startSeconds >= length)) return 0;
    const VoiceId id = m_nextId++;
    m_voices.push_back(Voice{id, clip, settings,
                             settings.loop ? std::fmod(std::max(0.0, startSeconds), length) : std::max(0.0, startSeconds)});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::StopAll() { m_voices.clear(); }

void NullAudioDevice::Adjust(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* v = Find(voice)) v->settings = settings;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

double NullAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

const VoiceSettings* NullAudioDevice::SettingsOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->settings : nullptr;
}

void NullAudioDevice::Advance(float realSeconds) {
    const double dt = std::max(0.0f, realSeconds);
    std::erase_if(m_voices, [dt](Voice& v) {
        const double length = v.clip->Length();
        // Pitch scales the clip's time: half a second at pitch 2 moves it on by 1 s. A negative
        // pitch or frame time counts as zero, so a position never runs backwards.
        v.position += dt * std::max(0.0f, v.settings.pitch);
        if (v.settings.loop) {
            // The remainder is kept, so a loop stays in time even when one frame spans several
            // rounds.
            v.position = std::fmod(v.position, length);
            return false;
        }
        return v.position >= length;
    });
}

}  // namespace wm

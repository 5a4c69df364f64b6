#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace wm {

AudioDevice::VoiceId NullAudioDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings,
                                           double startSeconds) {
    if (!clip) return 0;
    m_history.push_back({clip->Name(), settings, clip->Length()});
    const double length = clip->Length();
    if (length <= 0 || (!settings.loop && startSeconds >= length)) return 0;
    const VoiceId id = m_nextId++;
    m_voices[id] = Voice{clip, settings, settings.loop ? std::fmod(std::max(0.0, startSeconds), length)
                                                       : std::max(0.0, startSeconds)};
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) { m_voices.erase(voice); }

void NullAudioDevice::StopAll() { m_voices.clear(); }

void NullAudioDevice::Adjust(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.settings = settings;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const { return m_voices.count(voice) > 0; }

double NullAudioDevice::Position(VoiceId voice) const {
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0 : it->second.position;
}

const VoiceSettings* NullAudioDevice::SettingsOf(VoiceId voice) const {
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second.settings;
}

void NullAudioDevice::Advance(float realSeconds) {
    const double dt = std::max(0.0f, realSeconds);
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        const double length = v.clip->Length();
        v.position += dt * std::max(0.0f, v.settings.pitch);
        if (v.settings.loop) {
            v.position = std::fmod(v.position, length);
        } else if (v.position >= length) {
            it = m_voices.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace wm

#pragma once
// The headless device: plays nothing, keeps every voice's clock, and records what was
// asked of it so tests can read what the game played.

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace wm {

class NullAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        std::string clip;
        VoiceSettings settings;
        float clipLength = 0;
    };

    NullAudioDevice() {
        m_voices.reserve(128);
        m_history.reserve(kHistoryLimit);
    }

    const char* Name() const override { return "null"; }
    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings, double startSeconds) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void Adjust(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Advance(float realSeconds) override;

    // Every Play, in order; past kHistoryLimit records the older half is dropped, so a
    // long headless run keeps a bounded record.
    static constexpr size_t kHistoryLimit = 4096;
    const std::vector<PlayRecord>& History() const { return m_history; }
    void ClearHistory() { m_history.clear(); }
    int PlayingCount() const { return static_cast<int>(m_voices.size()); }
    // The settings a playing voice has now; null when it is over.
    const VoiceSettings* SettingsOf(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        VoiceSettings settings;
        double position = 0;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    // A flat list: a few dozen voices at most, and no node made per sound.
    std::vector<Voice> m_voices;
    std::vector<PlayRecord> m_history;
    VoiceId m_nextId = 1;
};

}  // namespace wm

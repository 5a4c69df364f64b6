/*
 * Builds a clip whose data the rest of the audio code can use without checks: the constructor
 * replaces a non-positive sample rate and repairs bad samples in place, logging one warning with
 * their count.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace wm {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_samples(std::move(samples)) {
    if (m_sampleRate <= 0) {
        Log::Warning("AudioClip " + m_name + ": sample rate " + std::to_string(sampleRate) + " is not positive, using " +
                     std::to_string(kDefaultSampleRate));
        m_sampleRate = kDefaultSampleRate;
    }
    size_t bad = 0;
    for (float& s : m_samples) {
        if (std::isfinite(s) && s >= -1.0f && s <= 1.0f) continue;
        ++bad;
        // 1.5 becomes 1, while NaN and the infinities become silence.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    if (bad > 0) Log::Warning("AudioClip " + m_name + ": " + std::to_string(bad) + " samples outside -1..1 were clipped");
}

// 44100 samples at 22050 Hz give 2 s. The constructor keeps the rate above zero, so the division
// holds.
float AudioClip::Length() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRate); }

}  // namespace wm

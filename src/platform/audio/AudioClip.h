#pragma once
// A sound as mono PCM samples in -1..1 at a sample rate. Clips are made in code (see
// Synth) and shared by pointer between the sources that play them; they never change.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace wm {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 22050;

    // Out-of-range samples are clipped and a bad rate falls back to the default, with a warning.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    const std::vector<float>& Samples() const { return m_samples; }
    size_t SampleCount() const { return m_samples.size(); }
    // Seconds at pitch 1.
    float Length() const;

private:
    std::string m_name;
    int m_sampleRate;
    std::vector<float> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace wm

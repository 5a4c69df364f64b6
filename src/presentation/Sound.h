#pragma once
// One entry of the sound catalogue: a named clip with how it is played.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace wm {

// A clip that may still be in the making on the sound thread, so the menu need not wait
// for every sound to be synthesised. Asking for it waits for that one clip, or makes it
// at once when the thread has not got to it yet.
class SoundClip {
public:
    SoundClip() = default;
    SoundClip(std::nullptr_t) {}
    SoundClip(AudioClipPtr ready) : m_ready(std::move(ready)) {}
    // Made by `make` on first request, on whichever thread asks first.
    static SoundClip Deferred(std::function<AudioClipPtr()> make);

    AudioClipPtr Get() const;
    operator AudioClipPtr() const { return Get(); }
    // Whether there is (or will be) a clip, without waiting for it.
    explicit operator bool() const { return m_job != nullptr || m_ready != nullptr; }
    const AudioClip* operator->() const { return Get().get(); }
    const AudioClip& operator*() const { return *Get(); }

private:
    struct Job {
        std::once_flag once;
        std::function<AudioClipPtr()> make;
        AudioClipPtr clip;
    };
    std::shared_ptr<Job> m_job;
    AudioClipPtr m_ready;
};

struct Sound {
    std::string name;  // the lookup key, a SoundType member name
    std::string description;
    SoundClip clip;  // empty when no clip could be made for the entry
    float volume = 1;
    bool loop = false;
    float pitch = 1;
    // Goes through the manager's throttle for sounds that come in bursts.
    bool isDelay = false;

    Sound() = default;
    Sound(std::string name_, std::string description_, SoundClip clip_, float volume_, bool loop_, float pitch_ = 1)
        : name(std::move(name_)), description(std::move(description_)), clip(std::move(clip_)), volume(volume_),
          loop(loop_), pitch(pitch_) {}
};

}  // namespace wm

#pragma once
// One entry of the sound catalogue: a named clip with how it is played.

#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace wm {

struct Sound {
    std::string name;  // the lookup key, a SoundType member name
    std::string description;
    AudioClipPtr clip;  // null when no clip could be made for the entry
    float volume = 1;
    bool loop = false;
    float pitch = 1;
    // Goes through the manager's throttle for sounds that come in bursts.
    bool isDelay = false;

    Sound() = default;
    Sound(std::string name_, std::string description_, AudioClipPtr clip_, float volume_, bool loop_, float pitch_ = 1)
        : name(std::move(name_)), description(std::move(description_)), clip(std::move(clip_)), volume(volume_),
          loop(loop_), pitch(pitch_) {}
};

}  // namespace wm

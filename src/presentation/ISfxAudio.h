#pragma once
// An effect player as the sound pool sees it.

#include <functional>
#include <string>
#include <string_view>

namespace wm {

struct Sound;
class ISfxAudio;

// Told when a player has finished (played out or stopped), so its owner can take it back.
using ISfxAudioComplete = std::function<void(ISfxAudio*)>;

class ISfxAudio {
public:
    virtual ~ISfxAudio() = default;
    virtual void Active(const Sound& sound, const std::string& audioMixerGroup, ISfxAudioComplete complete) = 0;
    virtual void DisActive() = 0;
    virtual void Mute(bool active) = 0;
    virtual bool CheckName(std::string_view name) const = 0;
};

}  // namespace wm

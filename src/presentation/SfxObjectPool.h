#pragma once
// The effect players: a pool of SoundSourceComponent copies under this object, so that
// many effects overlap without making objects mid-run. Looping effects are also kept
// on their own list, to be stopped by name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ObjectPool.h"
#include "platform/engine/Component.h"
#include "presentation/ISfxAudio.h"

namespace wm {

struct Sound;

class SfxObjectPool : public Component {
public:
    static constexpr int kBatch = 20;

    // Template path of a player; registered from code when nothing is there.
    std::string soundComponent;
    std::unique_ptr<ObjectPool<ISfxAudio*>> audioSourcePool;
    std::vector<ISfxAudio*> activeList;
    std::vector<ISfxAudio*> loopList;
    std::string group = "SFX";
    bool isMute = false;

    SfxObjectPool();

    // A player started on `sound` (muted when effects are off); null when none could be made.
    ISfxAudio* Pop(const Sound& sound);
    void RemoveAudioSource(ISfxAudio* player);
    void RemoveLoopSfx(std::string_view name);
    void RemoveAudioSourceAll();
    void SetMuteAll(bool active);

    int IdleCount() const { return audioSourcePool ? audioSourcePool->IdleCount() : 0; }

protected:
    void Awake() override;

private:
    ISfxAudio* Create();
};

}  // namespace wm

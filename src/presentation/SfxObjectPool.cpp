#include "presentation/SfxObjectPool.h"

#include <algorithm>

#include "core/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "presentation/Sound.h"
#include "presentation/SoundSourceComponent.h"

namespace wm {
namespace {

bool Erase(std::vector<ISfxAudio*>& list, ISfxAudio* player) {
    const auto it = std::find(list.begin(), list.end(), player);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

SfxObjectPool::SfxObjectPool() : soundComponent(SoundSourceComponent::kTemplatePath) {}

void SfxObjectPool::Awake() {
    if (soundComponent == SoundSourceComponent::kTemplatePath) SoundSourceComponent::RegisterTemplate();
    audioSourcePool = std::make_unique<ObjectPool<ISfxAudio*>>(kBatch, [this] { return Create(); });
    // Room for a busy fight's sounds, so that a new peak does not grow the list mid-frame.
    activeList.reserve(4 * kBatch);
}

ISfxAudio* SfxObjectPool::Create() {
    GameObject* obj = ResourceManager::Instance().Instantiate(soundComponent, &transform());
    if (!obj) return nullptr;
    obj->SetActive(false);
    auto* player = obj->GetComponent<SoundSourceComponent>();
    if (!player) Log::Error("SfxObjectPool: template " + soundComponent + " has no SoundSourceComponent");
    return player;
}

ISfxAudio* SfxObjectPool::Pop(const Sound& sound) {
    if (!audioSourcePool) Awake();
    ISfxAudio* player = audioSourcePool->pop();
    // A broken template gives empty slots; a missing sound beats a crash.
    if (!player) return nullptr;
    activeList.push_back(player);
    if (sound.loop) loopList.push_back(player);
    player->Active(sound, group, [this](ISfxAudio* done) { RemoveAudioSource(done); });
    player->Mute(isMute);
    return player;
}

void SfxObjectPool::RemoveAudioSource(ISfxAudio* player) {
    // A player that reports twice, or was never handed out, is not pushed again.
    if (!Erase(activeList, player)) return;
    Erase(loopList, player);
    audioSourcePool->push(player);
}

void SfxObjectPool::RemoveLoopSfx(std::string_view name) {
    std::vector<ISfxAudio*> matching;
    for (ISfxAudio* player : loopList) {
        if (player->CheckName(name)) matching.push_back(player);
    }
    for (ISfxAudio* player : matching) {
        Erase(loopList, player);
        player->DisActive();
    }
}

void SfxObjectPool::RemoveAudioSourceAll() {
    loopList.clear();
    // Each DisActive hands its player back, which shortens activeList under us.
    const std::vector<ISfxAudio*> playing = activeList;
    for (ISfxAudio* player : playing) player->DisActive();
    activeList.clear();
}

void SfxObjectPool::SetMuteAll(bool active) {
    isMute = active;
    for (ISfxAudio* player : activeList) player->Mute(active);
}

}  // namespace wm

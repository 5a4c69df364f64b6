/*
 * Routes requests made by name to one music source or to a pool of effect players. Awake must run
 * first, since it copies the catalogue into soundDictionary and sets up both outputs; the static
 * calls look up the live instance and do nothing when there is none. An effect goes through Find
 * and Play, straight to the pool or through a delayed routine, while music goes through Find and
 * StartBgm. Delayed effects and fades run as routines of this object, so starting new music
 * cancels them.
 */
#include "presentation/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "presentation/SfxObjectPool.h"
#include "presentation/SoundCatalog.h"

namespace wm {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void SoundManager::Awake() {
    if (!soundCatalog) soundCatalog = &SoundCatalog::Shipped();
    for (const Sound& sound : soundCatalog->SoundArr()) {
        if (!soundDictionary.try_emplace(sound.name, sound).second) {
            Log::Error("SoundManager: the catalogue has \"" + sound.name + "\" twice; the first one is kept");
        }
    }
    if (!bgmSource) {
        bgmSource = GetComponent<AudioSource>();
        if (!bgmSource) bgmSource = gameObject()->AddComponent<AudioSource>();
    }
    bgmSource->SetMixerGroup("BGM");
    if (!sfxObjectPool) {
        GameObject* pool = GameObject::Create("SfxObjectPool", &transform());
        sfxObjectPool = pool->AddComponent<SfxObjectPool>();
    }
    sfxObjectPool->group = "SFX";

    // The profile may have been loaded before this service existed.
    MuteBgm(UserManager::BGMSound());
    sfxObjectPool->SetMuteAll(!UserManager::SFXSound());
    // The handler is told what is muted, while the two setters take what is on, hence the
    // negations: musicMuted true gives SetMuteBgm(false), which ends in SetMute(true) on the
    // source. It captures nothing and finds the manager through Instance() at each call.
    SaveManager::SetSoundSwitchHandler([](bool musicMuted, bool effectsMuted) {
        SetMuteBgm(!musicMuted);
        SetMuteSfx(!effectsMuted);
    });
    m_handlerRegistered = true;
}

void SoundManager::OnDestroy() {
    // A manager that never finished Awake registered nothing, so it leaves the handler alone.
    if (m_handlerRegistered) SaveManager::SetSoundSwitchHandler(nullptr);
}

const Sound* SoundManager::Find(std::string_view name) const {
    const auto it = soundDictionary.find(name);
    if (it == soundDictionary.end()) {
        Log::Warning("SoundManager.SoundCheck: can't found " + std::string(name));
        return nullptr;
    }
    if (!it->second.clip) {
        Log::Warning("SoundManager.SoundCheck: clip is null " + std::string(name));
        return nullptr;
    }
    return &it->second;
}

const Sound* SoundManager::SoundCheck(std::string_view name) {
    SoundManager* self = Instance();
    return self ? self->Find(name) : nullptr;
}

void SoundManager::PlaySfx(std::string_view name) {
    SoundManager* self = Instance();
    if (!self) return;
    if (const Sound* sound = self->Find(name)) self->Play(*sound);
}

void SoundManager::Play(const Sound& sound) {
    if (!sound.isDelay) {
        sfxObjectPool->Pop(sound);
        return;
    }
    // One throttle for every delayed sound: the first request and one more that comes
    // while it waits get played; the rest of the burst is dropped.
    if (isPlay) {
        // Of three requests inside one wait, the first sets isPlay with num 0, the second raises
        // num to 1 and gets its own wait, and the third raises it to 2 and is dropped.
        ++num;
        if (num > 1) return;
    }
    isPlay = true;
    StartRoutine(DelayedPlay(sound));
}

// Takes the sound by value, because the routine resumes after the caller's reference may have
// ended.
Routine SoundManager::DelayedPlay(Sound sound) {
    co_await Wait::Seconds(kDelaySeconds);
    sfxObjectPool->Pop(sound);
    isPlay = false;
    num = 0;
}

void SoundManager::StopLoopSfx(std::string_view name) {
    if (SoundManager* self = Instance()) self->sfxObjectPool->RemoveLoopSfx(name);
}

void SoundManager::PlayBgm(std::string_view name) {
    SoundManager* self = Instance();
    if (!self) return;
    if (const Sound* sound = self->Find(name)) self->StartBgm(*sound);
}

void SoundManager::StartBgm(const Sound& sound) {
    // Also ends a running fade, which would otherwise go on lowering the volume of the new music.
    StopAllRoutines();
    // The cancelled routines may have been a pending delayed effect; left set, the
    // throttle would drop every delayed effect from then on.
    isPlay = false;
    num = 0;
    bgmSource->Stop();
    bgmSource->SetClip(sound.clip);
    bgmSource->SetVolume(sound.volume);
    bgmSource->SetLoop(sound.loop);
    bgmSource->SetPitch(sound.pitch);
    bgmSource->Play();
}

void SoundManager::FadeOutBGM() {
    if (SoundManager* self = Instance()) self->StartRoutine(self->FadeOut());
}

Routine SoundManager::FadeOut() {
    // From volume 1 the fade takes fifty steps of 0.1 s, about 5 s; from 0.5 it takes half as
    // long.
    while (true) {
        co_await Wait::Seconds(kFadeStepSeconds);
        float volume = bgmSource->Volume() - kFadeStepVolume;
        // Fifty float steps of 0.02 from 1 land a hair above zero.
        if (volume <= kFadeStepVolume * 0.01f) volume = 0;
        bgmSource->SetVolume(volume);
        if (volume <= 0) {
            bgmSource->Stop();
            co_return;
        }
    }
}

void SoundManager::StopBgm() {
    if (SoundManager* self = Instance()) self->bgmSource->Stop();
}

void SoundManager::SFXClear() {
    if (SoundManager* self = Instance()) self->sfxObjectPool->RemoveAudioSourceAll();
}

void SoundManager::SetMuteBgm(bool active) {
    SoundManager* self = Instance();
    if (!self) return;
    Log::Info(std::string("BGM:") + BoolText(active));
    self->MuteBgm(active);
}

void SoundManager::MuteBgm(bool active) { bgmSource->SetMute(!active); }

void SoundManager::SetMuteSfx(bool active) {
    SoundManager* self = Instance();
    if (!self) return;
    Log::Info(std::string("SFX:") + BoolText(!active));
    self->MuteSfx(active);
}

void SoundManager::MuteSfx(bool active) {
    // Clears the players on every switch, in either direction, before the new mute state is
    // applied to the pool.
    sfxObjectPool->RemoveAudioSourceAll();
    sfxObjectPool->SetMuteAll(!active);
}

}  // namespace wm

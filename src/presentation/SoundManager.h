#pragma once
// Plays the music and the sound effects by catalogue name. Music has one source of its
// own (mixer group "BGM"); effects play on pooled players (group "SFX") so they can
// overlap. Sounds marked isDelay share one throttle: a burst of them plays at most twice
// per 0.05 s. The two mute switches live in the profile; the save front end applies the
// stored ones after every load through the handler registered here.
//
//   SoundManager::PlaySfx(SoundType::In_Car_Hit);
//   SoundManager::PlayBgm(SoundType::In_Main_BGM);
//   SoundManager::StopLoopSfx("In_Boos_Warnnig");

#include <map>
#include <string>
#include <string_view>

#include "core/SceneSingleton.h"
#include "platform/engine/Routine.h"
#include "presentation/Sound.h"
#include "presentation/SoundType.h"

namespace wm {

class AudioSource;
class SfxObjectPool;
class SoundCatalog;

class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr const char* kClassName = "SoundManager";
    static constexpr float kDelaySeconds = 0.05f;
    static constexpr float kFadeStepSeconds = 0.1f;
    static constexpr float kFadeStepVolume = 0.02f;

    AudioSource* bgmSource = nullptr;
    // The shipped catalogue unless a template sets another before the manager wakes.
    const SoundCatalog* soundCatalog = nullptr;
    SfxObjectPool* sfxObjectPool = nullptr;
    std::map<std::string, Sound, std::less<>> soundDictionary;
    bool isPlay = false;
    int num = 0;

    // The entry under `name` when it has a clip; otherwise logs why and returns null.
    static const Sound* SoundCheck(std::string_view name);
    static void PlaySfx(std::string_view name);
    static void PlaySfx(SoundType type) { PlaySfx(SoundTypeName(type)); }
    static void StopLoopSfx(std::string_view name);
    static void StopLoopSfx(SoundType type) { StopLoopSfx(SoundTypeName(type)); }
    static void PlayBgm(std::string_view name);
    static void PlayBgm(SoundType type) { PlayBgm(SoundTypeName(type)); }
    static void FadeOutBGM();
    static void StopBgm();
    static void SFXClear();
    // `active` = music on.
    static void SetMuteBgm(bool active);
    // `active` = effects on.
    static void SetMuteSfx(bool active);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const Sound* Find(std::string_view name) const;
    void Play(const Sound& sound);
    void StartBgm(const Sound& sound);
    void MuteBgm(bool active);
    void MuteSfx(bool active);
    Routine DelayedPlay(Sound sound);
    Routine FadeOut();

    bool m_handlerRegistered = false;
};

}  // namespace wm

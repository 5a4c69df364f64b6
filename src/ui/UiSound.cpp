#include "ui/UiSound.h"

#if __has_include("presentation/SoundManager.h")
#include "presentation/SoundManager.h"
#define WM_UI_HAS_SOUND 1
#endif

namespace wm::UiSound {
namespace {

std::function<void(const std::string&)>& Recorder() {
    static std::function<void(const std::string&)> recorder;
    return recorder;
}

bool Record(const std::string& what) {
    if (!Recorder()) return false;
    Recorder()(what);
    return true;
}

}  // namespace

void SetRecorder(std::function<void(const std::string&)> recorder) { Recorder() = std::move(recorder); }

void PlaySfx(std::string_view name) {
    if (Record("sfx:" + std::string(name))) return;
#ifdef WM_UI_HAS_SOUND
    SoundManager::PlaySfx(name);
#endif
}

void StopLoopSfx(std::string_view name) {
    if (Record("stop:" + std::string(name))) return;
#ifdef WM_UI_HAS_SOUND
    SoundManager::StopLoopSfx(name);
#endif
}

void PlayBgm(std::string_view name) {
    if (Record("bgm:" + std::string(name))) return;
#ifdef WM_UI_HAS_SOUND
    SoundManager::PlayBgm(name);
#endif
}

void FadeOutBGM() {
    if (Record("fadeout")) return;
#ifdef WM_UI_HAS_SOUND
    SoundManager::FadeOutBGM();
#endif
}

void SetMuteBgm(bool on) {
    if (Record(on ? "bgm-on" : "bgm-off")) return;
#ifdef WM_UI_HAS_SOUND
    SoundManager::SetMuteBgm(on);
#endif
}

void SetMuteSfx(bool on) {
    if (Record(on ? "sfx-on" : "sfx-off")) return;
#ifdef WM_UI_HAS_SOUND
    SoundManager::SetMuteSfx(on);
#endif
}

}  // namespace wm::UiSound

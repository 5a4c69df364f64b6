/*
 * Sends each sound request to SoundManager or, while a recorder is set, to that recorder as a
 * short string. Each sound call builds its string, offers it to Record and returns early when it
 * was taken.
 */
#include "ui/UiSound.h"

#include "presentation/SoundManager.h"

namespace wm::UiSound {
namespace {

// A function-local static, so it is ready on first use whatever the order of static
// initialisation.
std::function<void(const std::string&)>& Recorder() {
    static std::function<void(const std::string&)> recorder;
    return recorder;
}

bool Record(const std::string& what) {
    // An empty function tests false, which sends the caller on to the service.
    if (!Recorder()) return false;
    Recorder()(what);
    return true;
}

}  // namespace

void SetRecorder(std::function<void(const std::string&)> recorder) { Recorder() = std::move(recorder); }

void PlaySfx(std::string_view name) {
    if (Record("sfx:" + std::string(name))) return;
    SoundManager::PlaySfx(name);
}

void StopLoopSfx(std::string_view name) {
    if (Record("stop:" + std::string(name))) return;
    SoundManager::StopLoopSfx(name);
}

void PlayBgm(std::string_view name) {
    if (Record("bgm:" + std::string(name))) return;
    SoundManager::PlayBgm(name);
}

void FadeOutBGM() {
    if (Record("fadeout")) return;
    SoundManager::FadeOutBGM();
}

void SetMuteBgm(bool on) {
    if (Record(on ? "bgm-on" : "bgm-off")) return;
    SoundManager::SetMuteBgm(on);
}

void SetMuteSfx(bool on) {
    if (Record(on ? "sfx-on" : "sfx-off")) return;
    SoundManager::SetMuteSfx(on);
}

}  // namespace wm::UiSound

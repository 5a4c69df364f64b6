#pragma once
// The screens' way to the sound service: button clicks, menu music and the two mute
// switches, by sound name. Tests put a recorder in place of the service.

#include <functional>
#include <string>
#include <string_view>

namespace wm::UiSound {

void PlaySfx(std::string_view name);
// Stops a looping effect by name (the roulette's spin).
void StopLoopSfx(std::string_view name);
void PlayBgm(std::string_view name);
void FadeOutBGM();
// `on` = music on / effects on.
void SetMuteBgm(bool on);
void SetMuteSfx(bool on);

// Receives "sfx:<name>", "stop:<name>", "bgm:<name>", "fadeout", "bgm-on"/"bgm-off", "sfx-on"/"sfx-off"
// instead of the sound service while set; an empty function goes back to the service.
void SetRecorder(std::function<void(const std::string&)> recorder);

}  // namespace wm::UiSound

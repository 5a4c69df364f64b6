/*
 * Covers a scene change with a loading screen. LoadScene leaves the target's name and picture in
 * static fields and opens the "Loading" scene, whose controller reads them in Start and fills the
 * bar while the target loads.
 */
#include "core/LoadingSceneManager.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Image.h"

namespace wm {

void LoadingSceneManager::LoadScene(const std::string& sceneName, const std::string& imageName) {
    nextScene = sceneName;
    nextImage = imageName;
    SceneManager::LoadScene("Loading");
}

void LoadingSceneManager::Start() {
    if (progressBar) progressBar->SetFillAmount(0);
    if (background) background->sprite = nextImage;
    StartRoutine(LoadSceneProcess());
}

Routine LoadingSceneManager::LoadSceneProcess() {
    co_await Wait::Frame();
    co_await Wait::Seconds(1.0f);
    auto op = SceneManager::LoadSceneAsync(nextScene);
    // Held back so that the target scene doesn't take over before the bar is full.
    op->SetAllowSceneActivation(false);
    char line[96];
    std::snprintf(line, sizeof line, "loading %s: %.2f", nextScene.c_str(), op->Progress());
    Log::Info(line);
    float timer = 0;
    float fill = 0;
    while (!op->IsDone()) {
        co_await Wait::Frame();
        timer += Time::DeltaTime();
        if (op->Progress() >= 0.9f) {
            // Each step starts from the current fill with a growing timer, so the bar speeds up:
            // 0.5 at timer 0.2 gives 0.6, then 0.72 at 0.3.
            fill = Lerp(fill, 1.0f, timer);
            if (fill == 1.0f) op->SetAllowSceneActivation(true);
        } else {
            fill = Lerp(fill, op->Progress(), timer);
            if (fill >= op->Progress()) timer = 0;
        }
        if (progressBar) progressBar->SetFillAmount(fill);
    }
}

}  // namespace wm

#include "app/StartController.h"

#include "core/LoadingSceneManager.h"
#include "profile/SaveManager.h"

namespace wm {

void StartServices() {
    // Made here so it outlives the scene loads and hears the pause and quit that save everything.
    SaveManager::Instance();
    SaveManager::Init();
}

void StartController::Awake() {}

void StartController::Start() {
    StartServices();
    LoadingSceneManager::LoadScene("Wrackmoor", "Loading");
}

}  // namespace wm

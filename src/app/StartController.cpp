#include "app/StartController.h"

#include "core/LoadingSceneManager.h"
#include "profile/SaveManager.h"

namespace wm {

void StartController::Awake() {}

void StartController::Start() {
    // The profile is read before the main scene so every screen finds it in place.
    // Made here so it outlives the scene loads and hears the pause and quit that save everything.
    SaveManager::Instance();
    SaveManager::Init();
    LoadingSceneManager::LoadScene("Wrackmoor", "Loading");
}

}  // namespace wm

#include "app/StartController.h"

#include "ads/AdsManager.h"
#include "core/LoadingSceneManager.h"
#include "presentation/SoundManager.h"
#include "profile/SaveManager.h"

namespace wm {

void StartServices() {
    AdsManager::Init();
    // Made here so it outlives the scene loads and hears the pause and quit that save everything.
    SaveManager::Instance();
    SaveManager::Init();
    // The sound set is synthesised on creation; better behind the loading bar than on the first shot.
    SoundManager::Instance();
}

void StartController::Awake() {}

void StartController::Start() {
    StartServices();
    LoadingSceneManager::LoadScene("Wrackmoor", "Loading");
}

}  // namespace wm

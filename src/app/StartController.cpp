#include "app/StartController.h"

#include "core/LoadingSceneManager.h"

namespace wm {

void StartController::Awake() {}

void StartController::Start() { LoadingSceneManager::LoadScene("Wrackmoor", "Loading"); }

}  // namespace wm

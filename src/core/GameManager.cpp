/*
 * Puts stage progress, level, car and map back to their starting values.
 */
#include "core/GameManager.h"

namespace wm {

void GameManager::DataReset() {
    GameManager& self = Instance();
    self.curCarKey = kDefaultCarKey;
    self.curMapKey = kDefaultMapKey;
    self.maxStage = 0;
    self.inGameLevel = 0;
}

}  // namespace wm

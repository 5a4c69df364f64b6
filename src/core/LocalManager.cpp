/*
 * Passes each text lookup straight on to Localization and keeps no state.
 */
#include "core/LocalManager.h"

#include "platform/locale/Localization.h"

namespace wm {

std::string LocalManager::ReturnLocalString(const std::string& key) { return Localization::Get(key); }

}  // namespace wm

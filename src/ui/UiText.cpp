/*
 * Looks a text up by its key through LocalManager.
 */
#include "ui/UiText.h"

#include "core/LocalManager.h"

namespace wm {

std::string UiText(const std::string& key) { return LocalManager::ReturnLocalString(key); }

}  // namespace wm

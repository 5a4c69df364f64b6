#pragma once
// Every visible text of the screens comes from the localisation lookup; the keys are
// checked by `wrackmoor --check-data`.

#include <string>

namespace wm {

std::string UiText(const std::string& key);

}  // namespace wm

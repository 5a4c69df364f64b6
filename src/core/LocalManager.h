#pragma once
// Front end of the localisation lookup through which all game code fetches texts.

#include <string>

#include "core/SceneSingleton.h"

namespace wm {

class LocalManager : public SceneSingleton<LocalManager> {
public:
    static constexpr const char* kClassName = "LocalManager";

    // The text of `key` in the current language (English, then the key itself, as fallbacks).
    static std::string ReturnLocalString(const std::string& key);
};

}  // namespace wm

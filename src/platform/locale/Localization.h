#pragma once
// UI texts by key, one flat JSON file per language under "Localization/" ("en.json", "ko.json").
// A key missing in the current language falls back to English, then to the key itself
// (with one warning per key), so a gap in the data shows up on screen instead of crashing.

#include <string>
#include <vector>

namespace wm {

class Localization {
public:
    // The language chosen in the settings ("en", "ko"; "ko_KR" is read as "ko").
    // An empty code goes back to the system locale.
    static void SetLanguage(const std::string& code);
    // The language in use: the setting, else the locale (LC_ALL, LC_MESSAGES, LANG), else English.
    static std::string Language();
    // Text of `key` in the current language.
    static std::string Get(const std::string& key);

    // For the data checker: every key of a language, sorted, and whether one is there.
    static std::vector<std::string> Keys(const std::string& code);
    static bool Has(const std::string& code, const std::string& key);
    // What is wrong with the file of a language ("Localization/ko.json: key \"Play\": ..."); empty when it reads.
    static std::vector<std::string> FileProblems(const std::string& code);

    // Forgets loaded files and logged warnings (the language setting stays); for a swapped asset root.
    static void Reload();

    static constexpr const char* kFallbackLanguage = "en";
};

}  // namespace wm

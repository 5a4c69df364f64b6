/*
 * Looks up UI text by key from JSON tables that are read on first use and then kept, including the
 * empty table of a file that failed to load. A lookup goes from the language setting or the POSIX
 * locale to TextsOf, which parses and logs once per code, and then to Find. The setting, the
 * tables and the set of keys already warned about live in one process-wide state. FileProblems
 * bypasses that state and parses the file afresh, so a checker sees the file as it is now.
 */
#include "platform/locale/Localization.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Assets.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

using Texts = std::map<std::string, std::string>;

// `setting` is empty or an already normalised code. `loaded` is keyed by language code,
// `warnedKeys` by text key alone.
struct LocaleState {
    std::string setting;
    std::map<std::string, Texts> loaded;
    std::set<std::string> warnedKeys;
};

// A function-local static is built on the first call, so a lookup made while other globals are
// still being constructed finds a ready state.
LocaleState& State() {
    static LocaleState state;
    return state;
}

// "ko_KR.UTF-8" -> "ko"; anything that is not a plain language code is refused, since it names a file.
std::string NormaliseCode(const std::string& raw) {
    std::string code;
    for (const char c : raw) {
        // The language part ends at the first separator, so region and encoding are not checked at
        // all.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (c >= 'A' && c <= 'Z') {
            code.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c >= 'a' && c <= 'z') {
            code.push_back(c);
        } else {
            return {};
        }
    }
    // The "C" and "POSIX" locales end up here as "c" and "posix" and are refused for their length,
    // which makes FromLocale choose English.
    return code.size() >= 2 && code.size() <= 3 ? code : std::string();
}

std::string FromLocale() {
    // POSIX precedence: the first of these that is set decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string counts as unset. Otherwise it decides even when it is
        // not Korean: LC_ALL=C with LANG=ko_KR gives "en".
        const char* value = std::getenv(name);
        if (!value || value[0] == '\0') continue;
        return NormaliseCode(value) == "ko" ? "ko" : Localization::kFallbackLanguage;
    }
    return Localization::kFallbackLanguage;
}

// Every problem is one line naming the file and, where there is one, the key.
Texts Parse(const std::string& relative, std::vector<std::string>& problems) {
    const std::optional<std::string> text = Assets::ReadText(relative);
    if (!text) {
        problems.push_back(relative + ": cannot read " + Assets::Path(relative));
        return {};
    }
    JsonError error;
    std::optional<nlohmann::json> parsed = ParseJson(*text, error);
    if (!parsed) {
        // The front of the error path is the outermost key, the one a translator would search for
        // in a flat file.
        const std::string key = error.path.empty() ? std::string() : error.path.front().key;
        problems.push_back(relative + ": " + (key.empty() ? "" : "key \"" + key + "\": ") +
                           (error.numberTooLarge ? "a number too large for any number type at " : "malformed JSON at ") +
                           "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
                           error.what);
        return {};
    }
    const nlohmann::json root = std::move(*parsed);
    if (!root.is_object()) {
        problems.push_back(relative + ": must be one object of \"Key\": \"text\" pairs");
        return {};
    }
    Texts texts;
    // A value of the wrong type costs only its own key; the remaining texts are still returned, so
    // one slip does not blank a whole language.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().is_string()) {
            problems.push_back(relative + ": key \"" + it.key() + "\": the value is not a text");
            continue;
        }
        texts.emplace(it.key(), it.value().get<std::string>());
    }
    return texts;
}

Texts ParseLogged(const std::string& relative) {
    std::vector<std::string> problems;
    Texts texts = Parse(relative, problems);
    // The log names the whole path: which installation's file is broken matters there.
    for (const std::string& line : problems) {
        // Only the leading relative name is swapped for the full path; the rest of the line, from
        // the colon on, is kept as Parse wrote it.
        const bool named = line.compare(0, relative.size(), relative) == 0;
        Log::Error("Localization: " + (named ? Assets::Path(relative) + line.substr(relative.size()) : line));
    }
    return texts;
}

// The returned reference points into a std::map node, so loading another language leaves it valid.
// Reload destroys it.
const Texts& TextsOf(const std::string& code) {
    LocaleState& s = State();
    auto it = s.loaded.find(code);
    if (it != s.loaded.end()) return it->second;
    // A refused code still gets a (empty) table so the refusal is logged once, not per lookup.
    Texts texts;
    // The code must already be in normal form: "KO" or "ko_KR" is refused here, although
    // SetLanguage would accept both and store "ko".
    if (NormaliseCode(code) == code) {
        texts = ParseLogged("Localization/" + code + ".json");
    } else {
        Log::Error("Localization: \"" + code + "\" is not a language code");
    }
    return s.loaded.emplace(code, std::move(texts)).first->second;
}

// Null means the key is absent, which keeps it distinct from a key whose text is empty.
const std::string* Find(const std::string& code, const std::string& key) {
    const Texts& texts = TextsOf(code);
    const auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<std::string> Localization::FileProblems(const std::string& code) {
    std::vector<std::string> problems;
    if (NormaliseCode(code) != code) return {"Localization: \"" + code + "\" is not a language code"};
    Parse("Localization/" + code + ".json", problems);
    return problems;
}

// A refused code leaves the previous setting in force. Whether a file exists is not checked: "fr"
// is accepted, and without its file lookups fall back to English.
void Localization::SetLanguage(const std::string& code) {
    LocaleState& s = State();
    if (code.empty()) {
        s.setting.clear();
        return;
    }
    const std::string normal = NormaliseCode(code);
    if (normal.empty()) {
        Log::Warning("Localization: the language setting \"" + code + "\" is not a language code; it is ignored");
        return;
    }
    s.setting = normal;
}

// With no setting, the environment is read again on each call.
std::string Localization::Language() {
    const LocaleState& s = State();
    return s.setting.empty() ? FromLocale() : s.setting;
}

std::string Localization::Get(const std::string& key) {
    const std::string language = Language();
    if (const std::string* text = Find(language, key)) return *text;
    if (language != kFallbackLanguage) {
        if (const std::string* text = Find(kFallbackLanguage, key)) return *text;
    }
    // insert reports true only the first time, so a text drawn every frame logs one line. The
    // language is not part of the entry, so switching languages does not repeat the warning.
    if (State().warnedKeys.insert(key).second) {
        Log::Warning("Localization: no text for key \"" + key + "\" in \"" + language + "\" or \"" +
                     kFallbackLanguage + "\"; the key is shown instead");
    }
    return key;
}

std::vector<std::string> Localization::Keys(const std::string& code) {
    std::vector<std::string> keys;
    for (const auto& [key, text] : TextsOf(code)) keys.push_back(key);
    return keys;
}

bool Localization::Has(const std::string& code, const std::string& key) { return Find(code, key) != nullptr; }

void Localization::Reload() {
    LocaleState& s = State();
    s.loaded.clear();
    s.warnedKeys.clear();
}

}  // namespace wm

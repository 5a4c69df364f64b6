#include "platform/locale/Localization.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

using Texts = std::map<std::string, std::string>;

struct LocaleState {
    std::string setting;
    std::map<std::string, Texts> loaded;
    std::set<std::string> warnedKeys;
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

// "ko_KR.UTF-8" -> "ko"; anything that is not a plain language code is refused, since it names a file.
std::string NormaliseCode(const std::string& raw) {
    std::string code;
    for (const char c : raw) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (c >= 'A' && c <= 'Z') {
            code.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c >= 'a' && c <= 'z') {
            code.push_back(c);
        } else {
            return {};
        }
    }
    return code.size() >= 2 && code.size() <= 3 ? code : std::string();
}

std::string FromLocale() {
    // POSIX precedence: the first of these that is set decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || value[0] == '\0') continue;
        return NormaliseCode(value) == "ko" ? "ko" : Localization::kFallbackLanguage;
    }
    return Localization::kFallbackLanguage;
}

Texts Parse(const std::string& relative) {
    const std::string path = Assets::Path(relative);
    const std::optional<std::string> text = Assets::ReadText(relative);
    if (!text) {
        Log::Error("Localization: cannot read " + path);
        return {};
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // The message carries line and column; the byte offset helps with one-line files.
        Log::Error("Localization: " + path + " is not valid JSON (byte " + std::to_string(e.byte) + "): " + e.what());
        return {};
    }
    if (!root.is_object()) {
        Log::Error("Localization: " + path + " must be one object of \"Key\": \"text\" pairs");
        return {};
    }
    Texts texts;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().is_string()) {
            Log::Error("Localization: " + path + ": the value of \"" + it.key() + "\" is not a text; key skipped");
            continue;
        }
        texts.emplace(it.key(), it.value().get<std::string>());
    }
    return texts;
}

const Texts& TextsOf(const std::string& code) {
    LocaleState& s = State();
    auto it = s.loaded.find(code);
    if (it != s.loaded.end()) return it->second;
    // A refused code still gets a (empty) table so the refusal is logged once, not per lookup.
    Texts texts;
    if (NormaliseCode(code) == code) {
        texts = Parse("Localization/" + code + ".json");
    } else {
        Log::Error("Localization: \"" + code + "\" is not a language code");
    }
    return s.loaded.emplace(code, std::move(texts)).first->second;
}

const std::string* Find(const std::string& code, const std::string& key) {
    const Texts& texts = TextsOf(code);
    const auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

}  // namespace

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

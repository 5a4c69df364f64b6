// The localisation half of the data check.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "data/DataCheck.h"
#include "data/TableLoader.h"
#include "data/TableSet.h"
#include "platform/engine/Assets.h"
#include "platform/locale/Localization.h"

namespace wm {
namespace {

// Points assets and texts at another folder for the length of a check.
class ScopedLocaleRoot {
public:
    // m_previous takes the old root in the initialiser list, before SetRoot can change it. An
    // empty dir keeps the current root and counts as ok only if one is set. Reload comes after the
    // switch, so the texts are those of the folder under check.
    explicit ScopedLocaleRoot(const std::string& dir) : m_previous(Assets::Root()) {
        m_ok = dir.empty() ? !m_previous.empty() : Assets::SetRoot(dir);
        Localization::Reload();
    }
    // Runs the same two steps on the way out, root first and then texts. Reloading before the root
    // is back would leave the checked folder's texts in the running game.
    ~ScopedLocaleRoot() {
        if (!m_previous.empty()) Assets::SetRoot(m_previous);
        Localization::Reload();
    }
    bool Ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

// Joins the codes that lack `key`, in the order of `codes`; an empty result means that nothing is
// missing. With codes de, en, fr and a key found only in en it returns "de, fr". An empty `codes`
// also gives an empty result, so callers then report no missing keys.
std::string Missing(const std::vector<std::string>& codes, const DataCheck::HasKey& has, const std::string& key) {
    std::string missing;
    for (const std::string& code : codes) {
        if (!has(code, key)) missing += (missing.empty() ? "" : ", ") + code;
    }
    return missing;
}

}  // namespace

// The list is kept by hand: a key newly asked for by name in the code is checked only once it is
// added here. It is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::vector<std::string>& DataCheck::CodeKeys() {
    static const std::vector<std::string> keys = {
        "Notice",  "GoldNotice",    "DiaNotice", "Empty",        "Mission",      "ZombieKill",        "UntilBoss",
        "Defense", "WatchAds",      "SkillRoulette", "NewSkill", "BuyCarPlease", "AdsLoadFaild", "AdLoadFaildMessage",
        // The screens' own captions.
        "GameTitle", "Stage", "StageStart", "Garage", "Settings", "Music", "SoundEffects", "Switch_On", "Switch_Off",
        "DataReset", "DataResetCheck", "Yes", "No", "RateGame", "Pause", "PauseSkills", "Continue", "GoHome", "Ok",
        "GoToSkill", "BossWarning", "LevelUpChoice", "Play", "Rank", "RouletteAllMax", "RerollNothingLeft", "Select", "StageFailed",
        "TapToContinue", "TripleReward", "Tutorial_0", "Tutorial_1", "Tutorial_2", "Tutorial_3", "Tutorial_4",
        "Tutorial_5", "Gold", "Dia", "Ads_Banner", "Ads_Close", "Ads_InterstitialTitle", "Ads_RewardedTitle", "Ads_Skip",
        "CarSelect_Reroll", "Garage_Aspd", "Garage_Atk", "Garage_Back", "Garage_Buy", "Garage_Gold", "Garage_Hp",
        "Garage_Mspd", "Garage_Skills", "Garage_Up", "Shop_Title", "Skill_Close", "Skill_Equip", "Skill_RouletteVideo",
        "Skill_Title", "Skill_Unequip", "Skill_Upgrade", "CarSelect", "SaveReadOnly"};
    return keys;
}

// Takes the file name without its extension as the language code, so "en.json" gives "en". The
// extension is compared exactly. A folder that cannot be opened sets `ec` and yields an empty list
// instead of throwing.
std::vector<std::string> DataCheck::Languages(const std::string& dir) {
    std::vector<std::string> codes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dir) / "Localization", ec)) {
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run and
    // machine to machine.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Works purely on its arguments, with `has` standing between it and the loaded texts. A reference
// gives at most one line, however many languages lack its key, because Missing gathers the codes
// first.
std::vector<std::string> DataCheck::CheckLocalization(const TableSet& tables, const std::vector<std::string>& codes,
                                                      const HasKey& has) {
    std::vector<std::string> problems;
    for (const LocalizationRef& ref : LocalizationKeys(tables)) {
        // An empty key is a fault of the table row, not of a language, so it is reported once and
        // no language is asked for it.
        if (ref.key.empty()) {
            problems.push_back(ProblemLine(ref.file, ref.row, ref.id, ref.field, "empty localisation key"));
            continue;
        }
        const std::string missing = Missing(codes, has, ref.key);
        if (!missing.empty()) {
            problems.push_back(ProblemLine(ref.file, ref.row, ref.id, ref.field,
                                           "localisation key \"" + ref.key + "\" missing in " + missing));
        }
    }
    return problems;
}

// These keys belong to no table row, so the line names the key itself in place of file, row and
// field.
std::vector<std::string> DataCheck::CheckCodeKeys(const std::vector<std::string>& codes, const HasKey& has) {
    std::vector<std::string> problems;
    for (const std::string& key : CodeKeys()) {
        const std::string missing = Missing(codes, has, key);
        if (!missing.empty()) {
            problems.push_back("Localization: key \"" + key + "\" (asked for by the game) missing in " + missing);
        }
    }
    return problems;
}

// Reads from whatever asset root is set at the moment, so a caller that means another folder has
// to switch the root first.
std::vector<std::string> DataCheck::CheckLocalizationFiles(const std::vector<std::string>& codes) {
    std::vector<std::string> problems;
    for (const std::string& code : codes) {
        const std::vector<std::string> more = Localization::FileProblems(code);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

// Puts the file problems first, then the missing code keys, then the missing table keys. The
// loading of the tables and the texts both depend on the root set in the first line.
std::vector<std::string> DataCheck::CheckLocalization(const std::string& dir, const std::vector<std::string>& codes) {
    // Must stay a named local: its destructor puts the root and texts back on every return, the
    // early one below included.
    const ScopedLocaleRoot root(dir);
    if (!root.Ok()) return {(dir.empty() ? std::string("(asset root)") : dir) + ": not an asset folder"};
    Problems ignored;  // the table check reports these
    const TableSet tables = TableSet::Load(ignored);
    std::vector<std::string> problems = CheckLocalizationFiles(codes);
    // A file that does not read is reported once, not once per key it would have had.
    std::vector<std::string> readable;
    // Languages that fail to read drop out here. If none is left, the key checks below find
    // nothing missing, and only empty keys in the tables can still add lines.
    for (const std::string& code : codes) {
        if (Localization::FileProblems(code).empty()) readable.push_back(code);
    }
    const HasKey has = [](const std::string& code, const std::string& key) { return Localization::Has(code, key); };
    std::vector<std::string> more = CheckCodeKeys(readable, has);
    problems.insert(problems.end(), more.begin(), more.end());
    more = CheckLocalization(tables, readable, has);
    problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

// Gathers every problem in one list before printing, so the summary and the exit code cover
// tables, texts, scenes and the extra checks alike.
int RunDataCheck(const std::string& dir, std::ostream& out, const std::vector<ContentCheck>& more) {
    // The folder is settled once, so the checks below get an explicit path even when `dir` is
    // empty.
    const std::string root = dir.empty() ? Assets::Root() : dir;
    std::vector<std::string> problems;
    std::vector<std::string> codes;
    if (root.empty()) {
        problems.push_back("(asset root): the game content was not found; give the folder: --check-data DIR");
    } else {
        codes = DataCheck::Languages(root);
        problems = DataCheck::CheckTables(root);
        // The missing languages are mentioned only when the tables gave no problems. A folder that
        // already failed there returns 1 without this line.
        if (codes.empty() && problems.empty()) {
            problems.push_back(root + "/Localization: no language files (<code>.json)");
        }
    }
    if (!codes.empty()) {
        const std::vector<std::string> texts = DataCheck::CheckLocalization(root, codes);
        problems.insert(problems.end(), texts.begin(), texts.end());
    }
    if (!root.empty()) {
        const std::vector<std::string> scenes = DataCheck::CheckSceneFiles(root);
        problems.insert(problems.end(), scenes.begin(), scenes.end());
        // The extra checks take no folder argument and read through the asset root, so it is
        // switched around them and put back afterwards. They append to the same list, which makes
        // their findings count in the result.
        const std::string previous = Assets::Root();
        if (Assets::SetRoot(root)) {
            for (const ContentCheck& check : more) check(problems);
            if (!previous.empty()) Assets::SetRoot(previous);
        }
    }
    for (const std::string& problem : problems) out << problem << "\n";
    out << DataCheck::Summary(problems) << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace wm

/*
 * Checks how texts are looked up by key and language, how broken language files are reported, and
 * how the language is chosen from a setting or the locale. The fixture points the asset root at
 * its own temporary directory, where each test writes small JSON files. Files are read once and
 * kept, so a change on disk shows only after Reload. The log is captured as well, since when a
 * warning or error appears is part of what is checked. The last test leaves the fixture aside and
 * reads the shipped files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/locale/Localization.h"

using namespace wm;
namespace fs = std::filesystem;

namespace {

// In order of priority, strongest first. LocaleEnv also matches its saved values to these names by
// index.
const char* const kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one test and puts the old ones back after it.
class LocaleEnv {
public:
    LocaleEnv() {
        for (const char* name : kLocaleVars) {
            const char* v = std::getenv(name);
            // Copied into a string because the pointer from getenv may not outlive a change to the
            // variable. An empty optional marks a variable that was not set, which differs from
            // one set to an empty text.
            m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            // Cleared so that the locale of the machine running the tests cannot choose the
            // language.
            unsetenv(name);
        }
    }
    ~LocaleEnv() {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i]) {
                setenv(kLocaleVars[i], m_saved[i]->c_str(), 1);
            } else {
                unsetenv(kLocaleVars[i]);
            }
        }
    }
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    std::vector<std::optional<std::string>> m_saved;
};

// A throw-away asset root holding only the language files a test writes.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the expected errors out of the test output. The capture below still receives them,
        // and the tests count on that.
        Log::SetMuted(true);
        // Must be read before SetRoot replaces it, because TearDown needs it.
        shippedRoot = Assets::Root();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs side by side out of each other's directory. What
        // an earlier run may have left there is removed next.
        root = fs::temp_directory_path() / ("wm_locale_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "DataTable");
        fs::create_directories(root / "Localization");
        ASSERT_TRUE(Assets::SetRoot(root.string()));
        Localization::SetLanguage("");
        Localization::Reload();
    }
    void TearDown() override {
        // The old root goes back before Reload, so later reads come from it and not from the
        // directory deleted below.
        if (!shippedRoot.empty()) Assets::SetRoot(shippedRoot);
        Localization::SetLanguage("");
        Localization::Reload();
        fs::remove_all(root);
        Log::SetMuted(false);
    }

    void Write(const std::string& code, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Reload. Binary mode keeps the bytes as given.
        std::ofstream(root / "Localization" / (code + ".json"), std::ios::binary) << text;
        Localization::Reload();
    }
    void WriteBoth() {
        // OnlyEnglish is left out of the Korean file on purpose; the fallback tests need a key
        // that one language lacks.
        Write("en", R"({"Mission": "Mission", "Notice": "Notice", "OnlyEnglish": "Only in English"})");
        Write("ko", R"({"Mission": "미션", "Notice": "알림"})");
    }

    std::string shippedRoot;
    fs::path root;
    // Built before SetUp and destroyed after TearDown, so the whole test runs with the locale
    // variables cleared.
    LocaleEnv env;
    LogCapture log;
};

}  // namespace

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageWithKoreanIntact) {
    WriteBoth();
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Get("Notice"), "Notice");
    Localization::SetLanguage("ko");
    EXPECT_EQ(Localization::Language(), "ko");
    // Two characters of three bytes each, written as escapes so that the check does not depend on
    // how the compiler reads the source text.
    EXPECT_EQ(Localization::Get("Notice"), "\xEC\x95\x8C\xEB\xA6\xBC");  // 알림, byte for byte
    EXPECT_EQ(Localization::Get("Mission"), "미션");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationTest, MissingTranslationFallsBackToEnglishQuietly) {
    WriteBoth();
    Localization::SetLanguage("ko");
    EXPECT_EQ(Localization::Get("OnlyEnglish"), "Only in English");
    // A key missing from one language is an ordinary case, unlike a key that no language has, and
    // logs nothing.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationTest, UnknownKeyShowsTheKeyAndWarnsOncePerKey) {
    WriteBoth();
    Localization::SetLanguage("ko");
    EXPECT_EQ(Localization::Get("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(Localization::Get("NoSuchKey"), "NoSuchKey");
    // Two lookups, one warning. The second key further down brings its own, which makes two in
    // total.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"NoSuchKey\""));
    EXPECT_EQ(Localization::Get("OtherKey"), "OtherKey");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

struct MalformedCase {
    const char* name;
    // Null means that there is no file at all, while an empty text still writes an empty file.
    const char* koText;
    const char* logFragment;  // besides the file path
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of its
// raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class LocalizationMalformed : public LocalizationTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(LocalizationMalformed, FileIsReportedAndTheLanguageFallsBack) {
    Write("en", R"({"Notice": "Notice", "Mission": "Mission"})");
    if (GetParam().koText) {
        Write("ko", GetParam().koText);
    } else {
        fs::remove(root / "Localization" / "ko.json");
        Localization::Reload();
    }
    Localization::SetLanguage("ko");
    EXPECT_EQ(Localization::Get("Notice"), "Notice");
    // The message must name the full path, so the reader knows which file to mend.
    EXPECT_TRUE(log.Contains(LogLevel::Error, (root / "Localization" / "ko.json").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logFragment));
    // Reported once, not at every lookup.
    const size_t errors = log.Count(LogLevel::Error);
    Localization::Get("Mission");
    EXPECT_EQ(log.Count(LogLevel::Error), errors);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalizationMalformed,
    ::testing::Values(MalformedCase{"TrailingComma", "{\n  \"Notice\": \"알림\",\n}", "line 3, column 1"},
                      MalformedCase{"Truncated", "{\"Notice\": \"알", "line 1"},
                      MalformedCase{"BrokenUtf8", "{\"Notice\": \"\xEC\x95\"}", "line 1"},
                      MalformedCase{"ArrayRoot", "[\"Notice\", \"알림\"]", "one object"},
                      MalformedCase{"Empty", "", "line 1"},
                      MalformedCase{"NumberTooLarge", "{\"Notice\": \"알림\", \"Count\": 1e400}",
                                    "key \"Count\": a number too large for any number type at line 1, column 31"},
                      MalformedCase{"Missing", nullptr, "cannot read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ValueThatIsNotTextSkipsOnlyThatKey) {
    Write("en", R"({"Notice": "Notice", "Mission": "Mission"})");
    // The file itself is well formed, so only the key with the number falls back to English and
    // the other one keeps its Korean text.
    Write("ko", R"({"Notice": 5, "Mission": "미션"})");
    Localization::SetLanguage("ko");
    EXPECT_EQ(Localization::Get("Mission"), "미션");
    EXPECT_EQ(Localization::Get("Notice"), "Notice");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Notice\""));
}

TEST_F(LocalizationTest, LanguageComesFromTheSettingThenTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* setting;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG; a setting wins over all three. Region and
    // encoding are cut off and case is ignored, so KO_kr gives ko. The code is compared whole:
    // kok_IN is another language that merely begins with the same letters, and it ends up as
    // English, as does C.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "ko_KR.UTF-8", nullptr, "ko"},
        {nullptr, "ko_KR", "en_US.UTF-8", nullptr, "ko"},
        {"ko", nullptr, "en_US", nullptr, "ko"},
        {"en_GB.UTF-8", "ko_KR", "ko_KR", nullptr, "en"},
        {"", nullptr, "ko_KR.UTF-8", nullptr, "ko"},
        {nullptr, nullptr, "C", nullptr, "en"},
        {nullptr, nullptr, "kok_IN", nullptr, "en"},
        {nullptr, nullptr, "ko_KR.UTF-8", "en", "en"},
        {nullptr, nullptr, nullptr, "ko", "ko"},
        {nullptr, nullptr, nullptr, "KO_kr", "ko"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LANG=") + (c.lang ? c.lang : "-") + " setting=" + (c.setting ? c.setting : "-"));
        // Values from the row before must not carry over, since a row sets just the variables it
        // names.
        for (const char* name : kLocaleVars) unsetenv(name);
        if (c.lcAll) env.Set("LC_ALL", c.lcAll);
        if (c.lcMessages) env.Set("LC_MESSAGES", c.lcMessages);
        if (c.lang) env.Set("LANG", c.lang);
        // Comes after the variables are in place, as the language may be worked out from them.
        Localization::SetLanguage(c.setting ? c.setting : "");
        EXPECT_EQ(Localization::Language(), c.expected);
    }
}

TEST_F(LocalizationTest, SettingThatIsNotALanguageCodeIsIgnored) {
    WriteBoth();
    Localization::SetLanguage("ko");
    // A code becomes part of a file name, so text with path parts is refused. The warning quotes
    // it and the language set before stays.
    Localization::SetLanguage("../../etc/passwd");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "../../etc/passwd"));
    EXPECT_EQ(Localization::Language(), "ko");
    EXPECT_FALSE(Localization::Has("../en", "Notice"));
}

TEST_F(LocalizationTest, LanguageWithoutAFileFallsBackToEnglish) {
    WriteBoth();
    // A well-formed code is accepted even with no file behind it. The missing path is logged and
    // lookups give the English text.
    Localization::SetLanguage("fr");
    EXPECT_EQ(Localization::Get("Notice"), "Notice");
    EXPECT_TRUE(log.Contains((root / "Localization" / "fr.json").string()));
}

TEST_F(LocalizationTest, KeysAreSortedAndHasAnswersPerLanguage) {
    WriteBoth();
    EXPECT_EQ(Localization::Keys("en"), (std::vector<std::string>{"Mission", "Notice", "OnlyEnglish"}));
    EXPECT_EQ(Localization::Keys("ko"), (std::vector<std::string>{"Mission", "Notice"}));
    EXPECT_TRUE(Localization::Has("en", "OnlyEnglish"));
    // Has and Keys look at the one language asked for, without the fallback to English that Get
    // applies.
    EXPECT_FALSE(Localization::Has("ko", "OnlyEnglish"));
}

TEST_F(LocalizationTest, ReloadPicksUpANewAssetRoot) {
    WriteBoth();
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Get("Notice"), "Notice");
    // Written directly and not through Write, which would reload at once and hide that the old
    // text is kept.
    std::ofstream(root / "Localization" / "en.json") << R"({"Notice": "Heads up"})";
    EXPECT_EQ(Localization::Get("Notice"), "Notice") << "files are read once";
    Localization::Reload();
    EXPECT_EQ(Localization::Get("Notice"), "Heads up");
}

// The shipped files: every key the game asks for reads in both languages.
TEST(LocalizationShipped, EveryGameKeyHasEnglishAndKoreanText) {
    // Starts before Reload, so errors raised while the files are read are counted too.
    LogCapture log;
    Localization::Reload();
    const char* const keys[] = {"Notice",   "GoldNotice", "DiaNotice",     "Empty",    "Mission",
                                "ZombieKill", "UntilBoss", "Defense",      "WatchAds", "SkillRoulette",
                                "NewSkill", "BuyCarPlease", "AdsLoadFaild", "AdLoadFaildMessage"};
    for (const char* key : keys) {
        EXPECT_TRUE(Localization::Has("en", key)) << key;
        EXPECT_TRUE(Localization::Has("ko", key)) << key;
    }
    // Catches a key that was added to one file alone, even if it is not in the list above.
    EXPECT_EQ(Localization::Keys("en"), Localization::Keys("ko")) << "both languages carry the same keys";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Localization::Reload();
}

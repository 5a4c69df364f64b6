/*
 * Runs RunDataCheck on temporary asset folders and checks both its return value and the text it
 * writes. Each test sets up its folder, adds tables and language files or leaves them out, and
 * reads the report from a string stream. The language files are built from the key lists of
 * DataCheck::CodeKeys and LocalizationKeys, so a key is absent only where a test drops it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/DataCheck.h"
#include "data/TableSet.h"
#include "DataFixture.h"

namespace wm {
namespace {

using ::testing::ElementsAre;

// Every key the fixture tables and the code ask for, in one language file.
void WriteLanguage(const test::TempAssets& assets, const std::string& code, const std::string& without = "") {
    test::json texts = test::json::object();
    for (const std::string& key : DataCheck::CodeKeys()) texts[key] = code + ":" + key;
    Problems problems;
    for (const LocalizationRef& ref : LocalizationKeys(TableSet::Load(problems))) texts[ref.key] = code + ":" + ref.key;
    // Erased after both loops, so neither can put the key back.
    texts.erase(without);
    // The unnamed stream closes at the end of this statement, so the file is fully written before
    // a test reads the folder.
    std::ofstream(assets.Dir() + "/Localization/" + code + ".json") << texts.dump(1);
}

// A final newline adds no empty last entry, so a report of four lines gives four strings.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RunDataCheck, CleanFolderPrintsOnlyTheSummary) {
    test::TempAssets assets;
    test::WriteValidSet(assets);
    WriteLanguage(assets, "en");
    WriteLanguage(assets, "ko");
    EXPECT_THAT(DataCheck::Languages(assets.Dir()), ElementsAre("en", "ko"));
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(assets.Dir(), out), 0);
    EXPECT_EQ(out.str(), "game data OK\n");
}

TEST(RunDataCheck, EveryProblemOnItsOwnLineThenTheSummary) {
    test::TempAssets assets;
    auto tables = test::ValidTables();
    tables["StageTable"][0]["spawnkey"] = "SP404";
    test::WriteTables(assets, tables);
    WriteLanguage(assets, "en");
    WriteLanguage(assets, "ko", "Mission");
    std::filesystem::create_directories(assets.Dir() + "/Scene/Looks");
    std::ofstream(assets.Dir() + "/Scene/Looks/Sparks.json") << R"({"Particles": {"Spark": {"radius": "wide"}}})";
    test::QuietLog quiet;
    std::ostringstream out;
    // Three problems still return 1: the result is a flag, not a count. ElementsAre below also
    // fixes the order: tables, localization, looks, summary.
    EXPECT_EQ(RunDataCheck(assets.Dir(), out), 1);
    EXPECT_THAT(Lines(out.str()),
                ElementsAre("DataTable/StageTable.json: row 0 (id ST001): field spawnkey: unknown spawn \"SP404\" "
                            "(no such row in DataTable/SpawnTable.json)",
                            "Localization: key \"Mission\" (asked for by the game) missing in ko",
                            "Scene/Looks/Sparks.json: look \"Spark\": field \"radius\": expected a number, not a text",
                            "3 problems in the game data"));
}

TEST(RunDataCheck, FolderWithoutLanguagesOrContentFails) {
    test::QuietLog quiet;
    {
        test::TempAssets assets;
        test::WriteValidSet(assets);
        std::ostringstream out;
        EXPECT_EQ(RunDataCheck(assets.Dir(), out), 1);
        EXPECT_THAT(Lines(out.str()).front(), ::testing::HasSubstr("Localization: no language files"));
    }
    // A missing folder gives this one problem and nothing about tables or languages, and the
    // summary switches to the singular.
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck("/nonexistent/wm-assets", out), 1);
    EXPECT_THAT(Lines(out.str()), ElementsAre(::testing::HasSubstr("not an asset folder"),
                                              "1 problem in the game data"));
}

}  // namespace
}  // namespace wm

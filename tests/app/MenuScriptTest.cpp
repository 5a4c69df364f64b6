// The crash test's scripted player: every change it makes must be journalled before it happens
// and reach the save whole, so that a kill at any moment can be judged by the journal alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/MenuScript.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "profile/SaveManager.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), "wrackmoor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

struct Step {
    std::string what;
    nlohmann::json before;
    std::vector<nlohmann::json> outcomes;
    nlohmann::json done;
};

// The journal's changes, and the state of its last SAVED line.
std::vector<Step> ReadJournal(const fs::path& path, nlohmann::json* lastSaved) {
    std::vector<Step> steps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        const std::string tag = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (tag == "STEP") {
            steps.push_back({rest, {}, {}, {}});
        } else if (tag == "SAVED") {
            *lastSaved = nlohmann::json::parse(rest);
        } else if (!steps.empty() && (tag == "BEGIN" || tag == "EXPECT" || tag == "DONE")) {
            const nlohmann::json state = nlohmann::json::parse(rest);
            if (tag == "BEGIN") steps.back().before = state;
            if (tag == "EXPECT") steps.back().outcomes.push_back(state);
            if (tag == "DONE") steps.back().done = state;
        }
    }
    return steps;
}

std::string Kind(const std::string& what) {
    for (const char* kind :
         {"buy", "upgrade", "roulette for a video", "roulette for", "re-roll", "shop video", "shop exchange"})
        if (what.rfind(kind, 0) == 0) return kind;
    return what;
}

TEST(MenuScriptTest, EveryScriptedChangeIsJournalledFirstAndReachesTheSaveWhole) {
    const fs::path dir = fs::temp_directory_path() / ("wm-menu-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const std::string save = (dir / "save.db").string();
    {
        // A wallet that can pay for spins and cars.
        SaveStore store;
        ASSERT_TRUE(store.Open(save));
        store.SetInt(SaveManager::kGoldKey, 200000);
        store.SetInt(SaveManager::kDiaKey, 400);
    }
    Log::SetMuted(true);
    ASSERT_EQ(RunGame({"--headless", "--frames", "6000", "--seed", "9", "--menu-script", (dir / "j").string(),
                       "--save", save}),
              0);
    Log::SetMuted(false);

    nlohmann::json lastSaved;
    const std::vector<Step> steps = ReadJournal(dir / "j", &lastSaved);
    std::set<std::string> kinds;
    bool cardWon = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.what);
        if (step.done.is_null()) {
            // Cut short by the end of the frames: the save at quit holds it whole or not at all.
            ASSERT_EQ(i + 1, steps.size()) << "only the last change may be unfinished";
            const bool whole = std::find(step.outcomes.begin(), step.outcomes.end(), lastSaved) != step.outcomes.end();
            EXPECT_TRUE(whole || lastSaved == step.before) << lastSaved.dump();
            continue;
        }
        EXPECT_NE(std::find(step.outcomes.begin(), step.outcomes.end(), step.done), step.outcomes.end());
        // Nothing changes what the player owns between two journalled changes.
        if (i > 0) {
            EXPECT_EQ(step.before, steps[i - 1].done);
        }
        kinds.insert(Kind(step.what));
        if (step.what.rfind("roulette", 0) == 0 && step.done["cards"] != step.before["cards"]) {
            cardWon = true;
            EXPECT_EQ(step.done["gold"], step.before["gold"]);
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"buy", "upgrade", "roulette for", "roulette for a video", "re-roll",
                                            "shop video", "shop exchange"}));
    EXPECT_TRUE(cardWon);

    // The quit save is journalled too, and it is what the file holds.
    SaveStore store;
    ASSERT_TRUE(store.Open(save));
    // The tables the game loaded stay loaded after it quits.
    EXPECT_EQ(lastSaved, StoreState(store, TableManager::CarInfoTable()));
    if (!steps.back().done.is_null()) {
        EXPECT_EQ(lastSaved, steps.back().done);
    }
    store.Close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wm

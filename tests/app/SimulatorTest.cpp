#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SavedGameTest.h"
#include "app/App.h"
#include "app/Scenes.h"
#include "app/Simulator.h"
#include "core/EventPayloads.h"
#include "core/GameManager.h"
#include "data/CarInfoTable.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "../support/EventRecorder.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// The shipped content with the files of tests/app/SimFixture laid over it (one map only): two short stages a
// new player clears at once (with rich kills, so every kind of purchase comes within reach),
// then a third whose spitters kill at a touch and whose boss never comes.
fs::path MakeFixtureContent(const fs::path& dir) {
    const fs::path shipped = WM_TEST_ASSETS;
    const fs::path content = dir / "content";
    fs::remove_all(content);
    fs::copy(shipped, content, fs::copy_options::recursive);
    fs::copy(shipped.parent_path() / "tests" / "app" / "SimFixture", content,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return content;
}

class SimulatorTest : public test::SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        dir = fs::temp_directory_path() / ("wm-sim-" + std::to_string(::getpid()) + "-" +
                                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        content = MakeFixtureContent(dir);
        ASSERT_TRUE(Assets::SetRoot(content.string()));
        RegisterScenes();
    }
    void TearDown() override {
        SavedGameTest::TearDown();
        fs::remove_all(dir);
    }

    // A fresh save and profile, as a new installation starts.
    void FreshStart() {
        Clean();
        SaveStore::Main().Close();
        fs::remove(savePath);
        EXPECT_TRUE(SaveStore::Main().Open(savePath));
        TableManager::DataReset();
        EXPECT_TRUE(TableManager::LoadProblems().empty());
        UserManager::ResetForTests();
        GameManager::DataReset();
    }

    // A career from a fresh save, as `--simulate N --seed S` plays it.
    SimReport Career(int runs, uint64_t seed) {
        FreshStart();
        return Play(runs, seed);
    }

    static SimReport Play(int runs, uint64_t seed) {
        SimOptions options;
        options.runs = runs;
        options.seed = seed;
        return SimulateCareer(options, nullptr);
    }

    fs::path dir;
    fs::path content;
};

// A listener that outlives the scene loads between runs.
test::EventRecorder* KeptRecorder() {
    GameObject* obj = GameObject::Create("Recorder");
    GameObject::DontDestroyOnLoad(obj);
    auto* recorder = obj->AddComponent<test::EventRecorder>();
    recorder->Listen({EVENT_TYPE::GOODS_GOLD, EVENT_TYPE::GOODS_DIA, EVENT_TYPE::OUTGAME_SKILLSELECT,
                      EVENT_TYPE::OUTGAME_SELECTCARTAP});
    return recorder;
}

float DamagePerSecondAtLevels(const CarInfo& car) {
    return car.GetStat(CarStatType::Atk) / car.GetStat(CarStatType::Aspd);
}

// Notes, at each change of car, both cars' damage per second at their levels then.
class CarSwitchWatcher : public Component {
public:
    struct Switch {
        float from = 0;
        float to = 0;
    };
    std::vector<Switch> switches;

protected:
    void Awake() override { EventManager::on(EVENT_TYPE::OUTGAME_SELECTCARTAP, OnEvent::Bind(this, &CarSwitchWatcher::Noted)); }
    void OnDestroy() override {
        EventManager::off(EVENT_TYPE::OUTGAME_SELECTCARTAP, OnEvent::Bind(this, &CarSwitchWatcher::Noted));
    }

private:
    void Noted(EVENT_TYPE, Component*, const std::any& param) {
        const CarInfo* to = std::any_cast<const CarInfo*>(param);
        // The fixture career starts in the Rustler and can afford only the Hornet.
        const CarInfo& from = *TableManager::CarInfoTable().GetInfo("C001");
        switches.push_back({DamagePerSecondAtLevels(from), DamagePerSecondAtLevels(*to)});
    }
};

TEST_F(SimulatorTest, TheFixtureCareerClearsTwoStagesAndRetriesTheThird) {
    const SimReport report = Career(4, 2);
    EXPECT_EQ(report.runs, 4);
    ASSERT_EQ(report.stages.size(), 3u);
    int tries = 0;
    for (size_t i = 0; i < report.stages.size(); ++i) {
        const SimStageRow& row = report.stages[i];
        EXPECT_EQ(row.stage, static_cast<int>(i) + 1);
        EXPECT_EQ(row.map, "Rustfield");
        EXPECT_GE(row.walletGold, 0);
        EXPECT_GE(row.walletDia, 0);
        tries += row.tries;
    }
    EXPECT_EQ(tries, 4);
    for (int stage : {0, 1}) {
        const SimStageRow& row = report.stages[static_cast<size_t>(stage)];
        EXPECT_EQ(row.tries, 1) << "stage " << row.stage;
        EXPECT_EQ(row.clears, 1) << "stage " << row.stage;
        EXPECT_GT(row.medianClearSeconds, 0);
        // Rivals race for the kills: the player may not win, but it scores.
        EXPECT_GE(row.medianRank, 1);
    }
    const SimStageRow& lost = report.stages[2];
    EXPECT_EQ(lost.tries, 2);
    EXPECT_EQ(lost.clears, 0);
    EXPECT_EQ(lost.medianClearSeconds, 0);
    EXPECT_GT(report.stages[0].gold + report.stages[1].gold, 0);
    // The bot kept the payout: the diamonds of two rich stages bought the cheap Hornet.
    EXPECT_EQ(lost.car, "Hornet");
    EXPECT_GE(lost.skills, 1) << "the free spins of two clears were not fitted";
    EXPECT_TRUE(UserManager::IsHaveCar("C002"));
    EXPECT_EQ(GameManager::MaxStage(), 2);

    const std::string table = FormatSimTable(report);
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "career of 4 runs, seed 2");
    std::getline(lines, line);
    for (const char* column : {"stage", "tries", "clear%", "clear s", "rank", "gold", "dia", "wallet gold", "wallet dia"})
        EXPECT_NE(line.find(column), std::string::npos) << column;
    std::getline(lines, line);
    EXPECT_NE(line.find("Rustfield"), std::string::npos) << line;
    const std::string csv = FormatSimCsv(report);
    EXPECT_EQ(csv.rfind("stage,map,tries,clear%,clear s,rank,gold,dia,wallet gold,wallet dia,", 0), 0u) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
    EXPECT_NE(csv.find("\n3,Rustfield,2,0,-,"), std::string::npos) << csv;
}

// Under the sanitizers a career takes minutes; that build plays the fixture career once.
#ifdef __SANITIZE_ADDRESS__
#define SKIP_REPLAYED_CAREERS() GTEST_SKIP() << "careers are replayed in the release build"
#else
#define SKIP_REPLAYED_CAREERS() (void)0
#endif

TEST_F(SimulatorTest, TheSameSeedGivesTheSameTable) {
    SKIP_REPLAYED_CAREERS();
    const std::string first = FormatSimTable(Career(3, 2));
    EXPECT_EQ(FormatSimTable(Career(3, 2)), first);
}

TEST_F(SimulatorTest, ThePolicySpendsOnlyWhatTheWalletHoldsOnWhatThePlayerOwns) {
    SKIP_REPLAYED_CAREERS();
    FreshStart();
    test::EventRecorder* recorder = KeptRecorder();
    auto* watcher = recorder->gameObject()->AddComponent<CarSwitchWatcher>();
    // A Rustler that out-guns a new Hornet: the Hornet must be readied before it is driven.
    CarInfo& rustler = *TableManager::CarInfoTable().GetInfo("C001");
    for (int level = 0; level < 5; ++level) rustler.SetStatLevel(CarStatType::Atk);
    ASSERT_GT(DamagePerSecondAtLevels(rustler), DamagePerSecondAtLevels(*TableManager::CarInfoTable().GetInfo("C002")));
    SaveManager::SaveAll();
    std::map<std::string, int> startLevels;
    for (const auto& skill : TableManager::SkillInfoTable().GetArray()) startLevels[skill->name] = skill->level;
    Play(3, 2);

    int purchases = 0;
    for (EVENT_TYPE type : {EVENT_TYPE::GOODS_GOLD, EVENT_TYPE::GOODS_DIA}) {
        for (const IntPair& change : recorder->Payloads<IntPair>(type)) {
            EXPECT_GE(change.Item2, 0) << "the wallet went below zero";
            EXPECT_LT(change.Item2, change.Item1) << "a purchase that charged nothing or paid out";
            ++purchases;
        }
    }
    EXPECT_GT(purchases, 0) << "the rich fixture stages should buy something";
    for (const SkillSlotPair& fit : recorder->Payloads<SkillSlotPair>(EVENT_TYPE::OUTGAME_SKILLSELECT)) {
        ASSERT_NE(fit.Item2, nullptr);
        EXPECT_TRUE(UserManager::IsHaveSkill(fit.Item2->name)) << fit.Item2->name << " fitted while locked";
    }
    for (const CarInfo* car : recorder->Payloads<const CarInfo*>(EVENT_TYPE::OUTGAME_SELECTCARTAP))
        EXPECT_TRUE(UserManager::IsHaveCar(car->id)) << car->id << " driven without being bought";
    // A new car starts at level 0: it is driven only once its upgrades out-gun the old one's.
    ASSERT_EQ(watcher->switches.size(), 1u);
    EXPECT_GE(watcher->switches[0].to, watcher->switches[0].from);

    // Nothing the player does not own carries levels or skills.
    for (const auto& car : TableManager::CarInfoTable().GetArray()) {
        if (UserManager::IsHaveCar(car->id)) continue;
        for (int level : car->GetUpgradeLevels()) EXPECT_EQ(level, 0) << car->id;
        EXPECT_EQ(car->SkillNum(TableManager::SkillInfoTable()), 0) << car->id;
    }
    for (const auto& skill : TableManager::SkillInfoTable().GetArray()) {
        if (!UserManager::IsHaveSkill(skill->name)) {
            EXPECT_EQ(skill->level, startLevels[skill->name]) << skill->name << " upgraded while locked";
        }
    }
    EXPECT_GE(UserManager::Gold(), 0);
    EXPECT_GE(UserManager::Dia(), 0);
}

int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), "wrackmoor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

TEST_F(SimulatorTest, TheCommandLinePrintsTheTableWritesTheCsvAndRefusesBadPaths) {
    Clean();
    SaveStore::Main().Close();
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const std::string csv = (dir / "career.csv").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--assets", content.string(), "--simulate", "2", "--seed", "2", "--csv", csv}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("career of 2 runs, seed 2\n", 0), 0u) << out;
    // Only the table: the runs' RESULT lines stay out of it.
    EXPECT_EQ(out.find("RESULT"), std::string::npos) << out;
    std::ifstream file(csv);
    std::stringstream read;
    read << file.rdbuf();
    const std::string written = read.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3) << written;

    // An existing save is never played over; an unwritable table is refused before any play.
    const std::string existing = (dir / "player.db").string();
    std::ofstream(existing) << "x";
    const std::vector<std::vector<std::string>> refused = {
        {"--assets", content.string(), "--simulate", "1", "--save", existing},
        {"--assets", content.string(), "--simulate", "1", "--csv", (dir / "no-such-dir" / "t.csv").string()},
    };
    for (const auto& args : refused) EXPECT_EQ(RunGame(args), 2) << args.back();
    std::ifstream kept(existing);
    std::string keptText;
    kept >> keptText;
    EXPECT_EQ(keptText, "x");
    ASSERT_TRUE(SaveStore::Main().Open(savePath));
}

}  // namespace
}  // namespace wm

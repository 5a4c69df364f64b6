/*
 * Checks the way from the static profile and progress through SaveManager into a SQLite key-value
 * file and back. The cases fill one side, run a load or a save, and compare the other; one writes
 * raw rows through a second SQLite connection, and another lets the engine's pause and quit calls
 * trigger the save. Because the profile is static, a round trip has to reset it and rebuild the
 * tables before loading, or leftover values would pass for loaded ones.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "data/TableManager.h"
#include "platform/engine/Engine.h"
#include "ProfileFixture.h"
#include "profile/SaveManager.h"

namespace wm {
namespace {

using SaveManagerTest = test::ProfileTest;

// An absent int key is logged and written back as 0, while the tutorial flag and the car list take
// their defaults in memory and stay absent from the store.
TEST_F(SaveManagerTest, FreshInstallStartsEmptyAndWritesTheIntKeysAsZero) {
    test::QuietLog quiet;
    SaveManager::Init(store, *cars);
    EXPECT_EQ(UserManager::Gold(), 0);
    EXPECT_EQ(UserManager::Dia(), 0);
    EXPECT_EQ(GameManager::MaxStage(), 0);
    EXPECT_TRUE(UserManager::IsTutorial());
    EXPECT_TRUE(UserManager::BGMSound());
    EXPECT_TRUE(UserManager::SFXSound());
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001"}));
    EXPECT_TRUE(UserManager::HaveSkillKey().empty());
    for (const char* key : {"goldData", "diaData", "maxStage"}) {
        EXPECT_EQ(store.GetInt(key), 0) << key;
        EXPECT_TRUE(quiet.capture.Contains(std::string("LoadData: key is not found ") + key));
    }
    EXPECT_FALSE(store.HasKey("tutorial"));
    EXPECT_FALSE(store.HasKey("UnlockCars"));
}

TEST_F(SaveManagerTest, FullSaveThenLoadBringsEverythingBack) {
    UserManager::SetGold(1234);
    UserManager::SetDia(56);
    UserManager::SetIsTutorial(false);
    UserManager::SetBGMSound(false);
    UserManager::AddCar("C003");
    UserManager::SetHaveSkillKey({{"Nova", 4}});
    GameManager::SetMaxStage(7);
    cars->GetInfo("C003")->SetStatLevel(CarStatType::Mspd);
    cars->GetInfo("C001")->AddSkill(1, "Nova");
    skills->GetInfo("PassShot")->LevelUp();
    ASSERT_TRUE(SaveManager::SaveAll(store, *cars, *skills));
    // Depth 0 shows that the save closed the transaction it opened; one left open would swallow
    // the writes that follow.
    EXPECT_EQ(store.TransactionDepth(), 0);

    // The statics are emptied and the tables built anew from the file, so what is compared below
    // can only have come from the store. Car and skill levels come back through the table
    // constructors, the rest through Init.
    UserManager::ResetForTests();
    GameManager::DataReset();
    RebuildTables();
    SaveManager::Init(store, *cars);
    EXPECT_EQ(UserManager::Gold(), 1234);
    EXPECT_EQ(UserManager::Dia(), 56);
    EXPECT_FALSE(UserManager::IsTutorial());
    EXPECT_FALSE(UserManager::BGMSound());
    EXPECT_TRUE(UserManager::SFXSound());
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001", "C003"}));
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("Nova"), 4);
    EXPECT_EQ(GameManager::MaxStage(), 7);
    EXPECT_EQ(cars->GetInfo("C003")->moveSpdLv, 1);
    EXPECT_EQ(cars->GetInfo("C001")->skillkeys[1], "Nova");
    EXPECT_EQ(skills->GetInfo("PassShot")->level, 2);
    // Levels are keyed by the id of a skill's first row, not by its name: PassShot has the rows
    // S001 and S002 but appears once, as S001 at level 2. Nova was never raised and is still
    // written, at level 1.
    EXPECT_EQ(store.GetIntMap("SkillsLevel"), (std::map<std::string, int>{{"S001", 2}, {"S003", 1}}));
}

TEST_F(SaveManagerTest, DamagedValuesAreMendedOnLoad) {
    test::QuietLog quiet;
    store.SetInt("goldData", -50);
    store.SetInt("diaData", 9);
    store.SetInt("maxStage", -3);
    // C999 is not in the car table and C002 stands twice, so one C002 is left. The starting car
    // C001 is not added as long as a known car remains.
    store.SetStringArray("UnlockCars", {"C002", "C999", "C002"});
    // A negative card count is raised to 0 and the sound entry beside it is kept, so one bad entry
    // does not cost the player the rest of the map.
    store.SetIntMap("SkillSave", {{"Nova", -2}, {"PassShot", 1}});
    SaveManager::Init(store, *cars);
    EXPECT_EQ(UserManager::Gold(), 0);
    EXPECT_EQ(UserManager::Dia(), 9);
    EXPECT_EQ(GameManager::MaxStage(), 0);
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C002"}));
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("Nova"), 0);
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("PassShot"), 1);

    // With no known car left in the list, the load falls back to C001, so the player is not left
    // without a car.
    store.SetStringArray("UnlockCars", {"C404"});
    SaveManager::Init(store, *cars);
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001"}));
}

TEST_F(SaveManagerTest, ValueOfTheWrongTypeCountsAsAbsent) {
    test::QuietLog quiet;
    // Set in memory before the load: SkillSave below holds an array instead of a map, so Init
    // leaves this count of 1 as it was.
    UserManager::SetHaveSkillKey({{"Nova", 1}});
    store.SetBool("goldData", true);
    // An int 0 is not taken for false; the flag has to be stored as a bool, otherwise the default
    // of true stands. The same goes for BGMMute.
    store.SetInt("tutorial", 0);
    store.SetInt("BGMMute", 0);
    store.SetBool("UnlockCars", true);
    store.SetStringArray("SkillSave", {"Nova"});
    SaveManager::Init(store, *cars);
    EXPECT_EQ(UserManager::Gold(), 0);
    EXPECT_EQ(store.GetInt("goldData"), 0);  // written anew, as for an absent key
    EXPECT_TRUE(UserManager::IsTutorial());
    EXPECT_TRUE(UserManager::BGMSound());
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001"}));
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("Nova"), 1);
}

// Damaged wallet and progress values as a disk error, an old version or a hand edit leave them: the load never
// overflows, and a value it cannot read is kept under KEY.unreadable-1 for recovery instead of being overwritten.
TEST_F(SaveManagerTest, BrokenSavedNumbersLoadSafelyAndUnreadableOnesAreKept) {
    struct Case {
        const char* what;
        const char* key;
        // The number put into the row's type column; it need not be a type the store knows, as the
        // 99 below shows.
        int type;
        const char* raw;
        int loaded;
        // Whether the raw text must turn up again under the key with the suffix.
        bool keptAside;
    };
    const int kInt = static_cast<int>(SaveValueType::Int);
    const int kBool = static_cast<int>(SaveValueType::Bool);
    // Two kinds of damage are told apart. Text that cannot be read as an int loads as 0 and is
    // kept aside; a readable number outside the allowed range is clamped and not copied. The same
    // 2147483647 is accepted for diamonds but lowered to kMaxStageLimit for progress.
    const std::vector<Case> cases = {
        {"gold of the wrong type", "goldData", kBool, "true", 0, true},
        {"gold that is not a number", "goldData", kInt, "12abc", 0, true},
        {"gold beyond an int", "goldData", kInt, "99999999999", 0, true},
        {"gold as a decimal", "goldData", kInt, "12.5", 0, true},
        {"gold of an unknown type", "goldData", 99, "5", 0, true},
        {"diamonds below zero", "diaData", kInt, "-5", 0, false},
        {"diamonds at the int maximum", "diaData", kInt, "2147483647", INT_MAX, false},
        {"progress at the int maximum", "maxStage", kInt, "2147483647", SaveManager::kMaxStageLimit, false},
        {"progress below zero", "maxStage", kInt, "-3", 0, false},
        {"progress that is not JSON", "maxStage", kInt, "{", 0, true},
    };
    test::QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the row and the kept copy of the case before, so a copy found later belongs to
        // this case.
        store.DeleteAll();
        UserManager::ResetForTests();
        GameManager::DataReset();
        // A connection of its own writes the row, because the typed setters of the store cannot
        // produce a mismatched type or broken text. It is closed again before the load.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("INSERT INTO kv VALUES('") + c.key + "', " + std::to_string(c.type) +
                                ", '" + c.raw + "')";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        SaveManager::Init(store, *cars);
        const std::string key = c.key;
        const int loaded = key == "goldData" ? UserManager::Gold()
                           : key == "diaData" ? UserManager::Dia()
                                              : GameManager::MaxStage();
        EXPECT_EQ(loaded, c.loaded);
        // The copy, whatever its type: the exact text the damaged row held.
        std::string kept;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string find = "SELECT value FROM kv WHERE key = '" + key + ".unreadable-1'";
        // The callback runs once per row found. Without a copy it does not run and kept stays
        // empty, which is what the cases with keptAside false expect.
        sqlite3_exec(db, find.c_str(), [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        }, &kept, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(kept, c.keptAside ? c.raw : "");
        if (c.keptAside) {
            EXPECT_EQ(store.GetInt(key), 0) << "the key starts again at 0";
        }
    }
    // Read at the limit, the progress still has room for every clear to come.
    GameManager::SetMaxStage(SaveManager::kMaxStageLimit);
    // Only the load clamps to the limit; the setter accepts a value above it, so clearing a stage
    // at the limit still counts.
    GameManager::SetMaxStage(GameManager::MaxStage() + 1);
    EXPECT_GT(GameManager::MaxStage(), SaveManager::kMaxStageLimit);
}

// The stored switches mean "on" while the handler is told "muted", so the values arrive inverted:
// BGMMute false becomes musicMuted true, SFXMute true becomes effectsMuted false. The single entry
// in the list also shows that one load makes one call.
TEST_F(SaveManagerTest, SoundSwitchesReachTheSoundService) {
    std::vector<std::pair<bool, bool>> told;
    SaveManager::SetSoundSwitchHandler([&](bool musicMuted, bool effectsMuted) {
        told.emplace_back(musicMuted, effectsMuted);
    });
    store.SetBool("BGMMute", false);  // true = music on
    store.SetBool("SFXMute", true);
    test::QuietLog quiet;
    SaveManager::Init(store, *cars);
    // The handler captures a local list by reference, so it must be taken out before the test
    // returns.
    SaveManager::SetSoundSwitchHandler(nullptr);
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(SaveManagerTest, FullSaveIsOneTransaction) {
    UserManager::SetGold(10);
    ASSERT_TRUE(SaveManager::SaveAll(store, *cars, *skills));
    // Inside a save that is abandoned, nothing of the second save may reach the file.
    UserManager::SetGold(99);
    UserManager::AddCar("C002");
    // SaveAll runs inside this outer transaction and still reports success, but its writes hang on
    // the outer one: after the rollback gold reads 10 again, not 99, and C002 is missing from the
    // car list.
    store.BeginTransaction();
    EXPECT_TRUE(SaveManager::SaveAll(store, *cars, *skills));
    store.Rollback();
    EXPECT_EQ(store.GetInt("goldData"), 10);
    EXPECT_EQ(store.GetStringArray("UnlockCars"), (std::vector<std::string>{"C001"}));

    // A store that was not opened makes the full save return false, so the caller can tell that
    // nothing was kept.
    SaveStore closed;
    test::QuietLog quiet;
    EXPECT_FALSE(SaveManager::SaveAll(closed, *cars, *skills));
}

// A payout is paid for a stage: the wallet never reaches the file without the progress that earned it.
TEST_F(SaveManagerTest, SaveGoodsWritesTheWalletTogetherWithTheProgress) {
    UserManager::SetGold(300);
    UserManager::SetDia(4);
    GameManager::SetMaxStage(2);
    SaveManager::SaveGoods(store);
    EXPECT_EQ(store.GetInt("goldData"), 300);
    EXPECT_EQ(store.GetInt("diaData"), 4);
    EXPECT_EQ(store.GetInt("maxStage"), 2);
    // Owned cars and skill cards go out in the same call, so a purchase is not separated from the
    // gold it cost.
    EXPECT_TRUE(store.HasKey("UnlockCars"));
    EXPECT_TRUE(store.HasKey("SkillSave"));
}

// The scene service saves the game's store on pause and quit, never on resume.
class SaveManagerScene : public test::ProfileTest {
protected:
    // The base runs first because it sets path, from which mainPath() is built.
    void SetUp() override {
        ProfileTest::SetUp();
        Engine::Reset();
        SaveManager::ResetForTests();
        std::filesystem::remove(mainPath());
        // The engine-driven save goes to the shared main store rather than to the fixture's own,
        // so that one needs an open file too.
        ASSERT_TRUE(SaveStore::Main().Open(mainPath()));
        test::WriteValidSet(assets);
        quiet = std::make_unique<test::QuietLog>();
        TableManager::DataReset();
    }
    void TearDown() override {
        Engine::Reset();
        SaveManager::ResetForTests();
        SaveStore::Main().Close();
        std::filesystem::remove(mainPath());
        // Log capture lasts through the clean-up of the engine and the main store, and ends before
        // the base teardown.
        quiet.reset();
        ProfileTest::TearDown();
    }
    // A second file beside the fixture's, as both stores are open at the same time.
    std::string mainPath() const { return path + ".main"; }

    test::TempAssets assets;
    std::unique_ptr<test::QuietLog> quiet;
};

TEST_F(SaveManagerScene, PauseAndQuitSaveResumeDoesNot) {
    // The service has to exist before the engine calls below, since they reach it only through the
    // engine.
    ASSERT_NE(SaveManager::Instance(), nullptr);
    SaveStore& main = SaveStore::Main();
    UserManager::SetGold(5);
    // False means resume. The key must still be absent afterwards, not merely hold an old value.
    Engine::ApplicationPause(false);
    EXPECT_FALSE(main.HasKey("goldData"));
    Engine::ApplicationPause(true);
    EXPECT_EQ(main.GetInt("goldData"), 5);
    EXPECT_TRUE(main.HasKey("CarUpLevel"));
    EXPECT_TRUE(main.HasKey("SkillsLevel"));
    UserManager::SetGold(6);
    Engine::ApplicationQuit();
    EXPECT_EQ(main.GetInt("goldData"), 6);
    // Once the application has quit, no instance is handed out any more.
    EXPECT_EQ(SaveManager::Instance(), nullptr);
}

}  // namespace
}  // namespace wm

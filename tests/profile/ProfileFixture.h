/*
 * Gives profile tests a known start: the static user and game state is cleared, an empty save file
 * is opened, three car rows and three skill rows are parsed, and both info tables are built over
 * them. The tables receive a pointer to the store, so a test can save, reset the statics and call
 * RebuildTables to act out a restart. Teardown closes the store before its file is deleted and
 * clears the statics again for the next test.
 */
#pragma once
// A fresh profile, a throw-away save file and small car and skill tables per test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/GameManager.h"
#include "data/CarInfoTable.h"
#include "data/DataFixture.h"
#include "data/SkillInfoTable.h"
#include "data/TableLoader.h"
#include "platform/store/SaveStore.h"
#include "profile/UserManager.h"

namespace wm::test {

template <typename Row>
std::vector<Row> Rows(const json& rows) {
    Problems problems;
    auto table = ParseTable<Row>("fixture", json{{"dataArray", rows}}.dump(), problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return std::move(table.dataArray);
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserManager::ResetForTests();
        GameManager::DataReset();
        // Process id plus test name keeps tests that run at the same time out of each other's
        // file.
        path = (std::filesystem::temp_directory_path() /
                ("wm-profile-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
                   .string();
        std::filesystem::remove(path);
        ASSERT_TRUE(store.Open(path));
        carRows = Rows<CarTableData>(json::array({CarRow("C001", 3), CarRow("C002", 3), CarRow("C003", 3)}));
        skillRows = Rows<SkillTableData>(json::array({SkillRow("S001", "PassShot", 1), SkillRow("S002", "PassShot", 2),
                                                      SkillRow("S003", "Nova", 1, "Nova")}));
        RebuildTables();
    }
    void TearDown() override {
        store.Close();
        std::filesystem::remove(path);
        UserManager::ResetForTests();
        GameManager::DataReset();
    }
    // What the table manager does at start-up: read the rows and the saved per-player data.
    void RebuildTables() {
        cars = std::make_unique<CarInfoTable>(carRows, &store);
        skills = std::make_unique<SkillInfoTable>(skillRows, &store);
    }

    std::string path;
    // Declared before the tables that are given its address, so it is destroyed after them.
    SaveStore store;
    std::vector<CarTableData> carRows;
    std::vector<SkillTableData> skillRows;
    std::unique_ptr<CarInfoTable> cars;
    std::unique_ptr<SkillInfoTable> skills;
};

}  // namespace wm::test

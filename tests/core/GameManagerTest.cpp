/*
 * Checks the starting values, the reset and the numeric state values of the game state, which is
 * reached through static calls and so shared by the tests of one process. The first test compares
 * that state before anything has set it, while the second overwrites the values, resets them and
 * compares again.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"

namespace wm {
namespace {

// Runs first in this program: nothing else here touches the game state before it.
TEST(GameManager, FreshProcessStartsOnTheMainMenuWithFirstCarMapAndStage) {
    EXPECT_EQ(GameManager::GameState(), GameState::MainMenu);
    EXPECT_EQ(GameManager::MaxStage(), 0);
    EXPECT_EQ(GameManager::InGameLevel(), 0);
    EXPECT_EQ(GameManager::CurCarKey(), "C001");
    EXPECT_EQ(GameManager::CurMapKey(), "M001");
}

TEST(GameManager, DataResetRestoresDefaultsButLeavesTheState) {
    GameManager::SetGameState(GameState::InGameEnd);
    GameManager::SetMaxStage(12);
    GameManager::SetInGameLevel(3);
    GameManager::SetCurCarKey("C004");
    GameManager::SetCurMapKey("M002");

    GameManager::DataReset();

    EXPECT_EQ(GameManager::MaxStage(), 0);
    EXPECT_EQ(GameManager::InGameLevel(), 0);
    EXPECT_EQ(GameManager::CurCarKey(), "C001");
    EXPECT_EQ(GameManager::CurMapKey(), "M001");
    EXPECT_EQ(GameManager::GameState(), GameState::InGameEnd);
    // The reset left the state at InGameEnd, so it is put back by hand for later tests.
    GameManager::SetGameState(GameState::MainMenu);
}

TEST(GameManager, StateValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(GameState::MainMenu), 0);
    EXPECT_EQ(static_cast<int>(GameState::CarSelect), 3);
    EXPECT_EQ(static_cast<int>(GameState::InGamePause), 6);
    EXPECT_EQ(static_cast<int>(GameState::InGameEnd), 7);
}

}  // namespace
}  // namespace wm

#pragma once
// Where the player is in the game: the current screen or run phase, the stage
// progress and the chosen car and map. Each screen writes its own state when it
// is shown; the last writer wins.

#include <cstdint>
#include <string>

#include "core/Singleton.h"

namespace wm {

enum class GameState : int32_t {
    MainMenu = 0,
    Shop = 1,   // never set
    Inven = 2,  // never set
    CarSelect = 3,
    MapSelect = 4,
    InGame = 5,
    InGamePause = 6,
    InGameEnd = 7,
};

class GameManager : public Singleton<GameManager> {
public:
    static ::wm::GameState GameState() { return Instance().gameState; }
    static void SetGameState(::wm::GameState state) { Instance().gameState = state; }

    // Index of the stage played next (= stages cleared). Grows past the last stage;
    // the stage lookup clamps.
    static int MaxStage() { return Instance().maxStage; }
    static void SetMaxStage(int stage) { Instance().maxStage = stage; }

    static int InGameLevel() { return Instance().inGameLevel; }
    static void SetInGameLevel(int level) { Instance().inGameLevel = level; }

    static const std::string& CurCarKey() { return Instance().curCarKey; }
    static void SetCurCarKey(const std::string& key) { Instance().curCarKey = key; }

    static const std::string& CurMapKey() { return Instance().curMapKey; }
    static void SetCurMapKey(const std::string& key) { Instance().curMapKey = key; }

    static constexpr const char* kDefaultCarKey = "C001";
    static constexpr const char* kDefaultMapKey = "M001";

    // Back to the first car, first map, first stage; the state is left alone.
    static void DataReset();

private:
    friend class Singleton<GameManager>;
    GameManager() = default;

    int maxStage = 0;
    ::wm::GameState gameState = ::wm::GameState::MainMenu;
    int inGameLevel = 0;
    std::string curCarKey = kDefaultCarKey;
    std::string curMapKey = kDefaultMapKey;
};

}  // namespace wm

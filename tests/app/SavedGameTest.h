#pragma once
// Base of the cases that play the game on the shipped content: a save file of the case's
// own (ctest runs the cases of a program side by side, so they must never share one),
// muted logs, and the world a menu or a run leaves behind swept away afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/MainScene.h"
#include "app/RunMode.h"
#include "app/Scenes.h"
#include "app/StartController.h"
#include "core/EventManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiFocus.h"
#include "platform/widgets/UiSystem.h"
#include "profile/UserManager.h"
#include "world/JoyStick.h"

namespace wm::test {

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps suites run side by side from several checkouts apart;
        // parameterised names carry slashes.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        savePath = (std::filesystem::temp_directory_path() /
                    ("wm-" + std::to_string(::getpid()) + "-" + name + ".db"))
                       .string();
        std::filesystem::remove(savePath);
        // Other cases of this program point the game at copies of the content.
        ASSERT_TRUE(Assets::SetRoot(WM_TEST_ASSETS));
        ASSERT_TRUE(SaveStore::Main().Open(savePath));
        Log::SetMuted(true);
    }
    void TearDown() override {
        Clean();
        SaveStore::Main().Close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(savePath + suffix);
        Log::SetMuted(false);
    }

    static void Clean() {
        ResetProcessWorld();
        SetMainSceneMode(MainSceneMode::Menu);
    }

    std::string savePath;
};

// The game from a fresh profile on a 1280x720 screen, stepped frame by frame as the app's
// loop does (input around each engine frame).
class MenuSceneTest : public SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        if (HasFatalFailure()) return;
        Clean();
        ResetGameData();
        Input::SetScreenSize(1280, 720);
        UiSystem::SetScreenSize({1280, 720});
    }
    static void Frame() {
        Input::BeginFrame(Time::VirtualFrameSeconds());
        Engine::StepVirtual();
        Input::EndFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The main menu as a returning player meets it (the tutorial pages would stop the clock).
    static void OpenMainMenu() {
        RegisterScenes();
        StartServices();
        UserManager::SetIsTutorial(true);
        SceneManager::LoadScene("Wrackmoor");
        SceneManager::ProcessPendingLoad();
        Frames(5);
    }
};

}  // namespace wm::test

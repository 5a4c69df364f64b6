#pragma once
// A run controller on its own (no spawner, no car controller) over the shipped tables,
// with a recorder of the run's events. The controller caps the frame rate at 40 and
// reloads the profile when it wakes, so the progress is set after it is made.

#include "game/vehicle/VehicleFixture.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "profile/UserManager.h"
#include "run/InGameController.h"

namespace wm::test {

class RunTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Log::SetMuted(true);
        TableManager::DataReset();
        UserManager::ResetForTests();
        recorder->Listen({EVENT_TYPE::INGAME_SETSPAWN, EVENT_TYPE::INGMAE_FLOATTEXT, EVENT_TYPE::INGAME_SCOREUPDATE,
                          EVENT_TYPE::ZOOM_CAR, EVENT_TYPE::INGAME_STAGEEND, EVENT_TYPE::INGAME_ADDGOLD,
                          EVENT_TYPE::INGAME_LEVELUP, EVENT_TYPE::VFX_SHOWVFX});
    }
    void TearDown() override {
        VehicleTest::TearDown();
        Time::SetTimeScale(1);
        GameManager::SetMaxStage(0);
        GameManager::SetCurCarKey(GameManager::kDefaultCarKey);
        TableManager::DataReset();
        Log::SetMuted(false);
    }

    InGameController* MakeController(int maxStage = 0) {
        controller = GameObject::Create("InGameController")->AddComponent<InGameController>();
        GameManager::SetMaxStage(maxStage);
        GameManager::SetCurCarKey("C001");
        Engine::StepFrames(1);  // Start: handlers registered
        return controller;
    }

    static void Kill(const std::string& tag) { EventManager::emit(EVENT_TYPE::INGAME_KILLENEMY, nullptr, tag); }
    static void Kills(const std::string& tag, int n) {
        for (int i = 0; i < n; ++i) Kill(tag);
    }
    static void StageClear(bool clear) { EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, nullptr, clear); }

    // Clears or loses the stage and lets the slow motion run out.
    void EndRun(bool clear) {
        StageClear(clear);
        Engine::StepGameSeconds(InGameController::kEndSeconds + 0.1);
    }

    std::vector<StageEndData> Results() const {
        std::vector<StageEndData> out;
        for (const Recorded& r : recorder->events) {
            if (r.type == EVENT_TYPE::INGAME_STAGEEND) out.push_back(std::any_cast<StageEndData>(r.param));
        }
        return out;
    }

    InGameController* controller = nullptr;
};

}  // namespace wm::test

#include "app/RunMode.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/AutoPilot.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "run/EnemySpawner.h"
#include "run/RunScene.h"
#include "ui/result/GameResultUI.h"

namespace wm {

namespace {

struct RunModeState {
    bool finished = false;
    std::string resultLine;
};

RunModeState& State() {
    static RunModeState state;
    return state;
}

// Starts the run on the first frame, after every controller has started, and reports its end.
class RunModeDirector : public Component {
public:
    int stageNumber = 1;
    // Give a run up as lost after kRunModeMaxSimSeconds.
    bool capSimTime = false;

protected:
    void Start() override {
        EventManager::on(EVENT_TYPE::INGAME_STAGEEND, OnEvent::Bind(this, &RunModeDirector::StageEnd));
        m_subscribed = true;
    }
    void OnDestroy() override {
        if (m_subscribed) EventManager::off(EVENT_TYPE::INGAME_STAGEEND, OnEvent::Bind(this, &RunModeDirector::StageEnd));
    }
    void Update() override {
        if (!m_started) {
            m_started = true;
            stageNumber = GameManager::MaxStage() + 1;
            m_startTime = Time::GameTime();
            GameManager::SetGameState(GameState::InGame);
            EventManager::emit(EVENT_TYPE::INGMAE_START, this);
            return;
        }
        if (capSimTime && !m_gaveUp && !State().finished && Time::GameTime() - m_startTime > kRunModeMaxSimSeconds) {
            m_gaveUp = true;
            Log::Warning("run mode: no result after " + std::to_string(static_cast<int>(kRunModeMaxSimSeconds)) +
                         " game seconds; the run is given up as lost");
            EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, this, false);
        }
    }

private:
    void StageEnd(EVENT_TYPE, Component*, const std::any& param) {
        const auto* data = EventParam<StageEndData>(param);
        if (!data || State().finished) return;
        // A scene with the result screen lets it pay; a bare run does what it would: the
        // state, then the payout saved at once.
        GameManager::SetGameState(GameState::InGameEnd);
        if (!GameObject::FindObjectOfType<GameResultUI>(true)) {
            UserManager::AddGold(data->gold);
            UserManager::AddDia(data->dia);
            SaveManager::SaveGoods();
        }
        State().resultLine = FormatRunResult(*data, stageNumber, Time::GameTime() - m_startTime);
        State().finished = true;
        std::cout << State().resultLine << std::endl;
    }

    double m_startTime = 0;
    bool m_started = false;
    bool m_gaveUp = false;
    bool m_subscribed = false;
};

}  // namespace

std::string FormatRunResult(const StageEndData& data, int stage, double simSeconds) {
    nlohmann::ordered_json j;
    j["isClear"] = data.isClear;
    j["gold"] = data.gold;
    j["dia"] = data.dia;
    j["carName"] = data.carName;
    j["rank"] = data.rank;
    j["killZombie"] = data.killZombie;
    j["stage"] = stage;
    // Milliseconds are plenty and keep the line short.
    j["simSeconds"] = std::round(simSeconds * 1000) / 1000;
    return "RESULT " + j.dump();
}

void SetUpRunMode(const AppOptions& options) {
    ResetRunMode();
    const RunScene scene = BuildRunScene();
    // The run controller has just reloaded the profile; the flag wins over the saved progress.
    if (options.stage) GameManager::SetMaxStage(*options.stage - 1);
    if (options.horde && scene.enemySpawner) scene.enemySpawner->SetHorde(*options.horde);

    if (options.autopilot) {
        GameObject* botObj = GameObject::Create("AutoPilot", nullptr, false);
        AutoPilot* bot = botObj->AddComponent<AutoPilot>();
        bot->carController = scene.drive.carController;
        bot->enemySpawner = scene.enemySpawner;
        botObj->SetActive(true);
    }
    GameObject* directorObj = GameObject::Create("RunMode", nullptr, false);
    // A bot (or nobody) at the wheel might never finish; a person in the window may take all the time they like.
    directorObj->AddComponent<RunModeDirector>()->capSimTime = options.headless || options.autopilot;
    directorObj->SetActive(true);
}

bool RunModeFinished() { return State().finished; }

const std::string& RunModeResultLine() { return State().resultLine; }

void ResetRunMode() { State() = RunModeState(); }

}  // namespace wm

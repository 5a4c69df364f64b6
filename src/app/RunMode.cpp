#include "app/RunMode.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/AutoPilot.h"
#include "app/MainScene.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiFocus.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "run/RunScene.h"
#include "ui/GUIManager.h"
#include "ui/result/GameResultUI.h"
#include "world/JoyStick.h"

namespace wm {

namespace {

struct RunModeState {
    bool finished = false;
    bool held = false;
    std::string resultLine;
};

RunModeState& State() {
    static RunModeState state;
    return state;
}

// Starts the run on the first frame, after every controller has started and the menu has
// come up under it, and reports its end.
class RunModeDirector : public Component {
public:
    static constexpr int kResultFrames = 80;

    int stageNumber = 1;
    // Give a run up as lost after kRunModeMaxSimSeconds.
    bool capSimTime = false;
    // Quit once the result screen has been up for kResultFrames; otherwise the player
    // closes it and plays on from the menu.
    bool quitAfterResult = true;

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
            // Straight into the run: no tutorial page over it (the menu may have opened one).
            if (GUIManager::IsRegistered("Tutorial")) GUIManager::Hide("Tutorial");
            GameManager::SetGameState(GameState::InGame);
            EventManager::emit(EVENT_TYPE::INGMAE_START, this);
            // As the play button does.
            if (GUIManager::IsRegistered("InGame")) GUIManager::Show("InGame");
            return;
        }
        if (m_reported) {
            if (quitAfterResult && !State().finished && !State().held && ++m_framesSinceResult >= kResultFrames)
                State().finished = true;
            return;
        }
        if (capSimTime && !m_gaveUp && Time::GameTime() - m_startTime > kRunModeMaxSimSeconds) {
            m_gaveUp = true;
            Log::Warning("run mode: no result after " + std::to_string(static_cast<int>(kRunModeMaxSimSeconds)) +
                         " game seconds; the run is given up as lost");
            EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, this, false);
        }
    }

private:
    void StageEnd(EVENT_TYPE, Component*, const std::any& param) {
        const auto* data = EventParam<StageEndData>(param);
        if (!data || m_reported) return;
        m_reported = true;
        // A scene with the result screen lets it pay; a bare run does what it would: the
        // state, then the payout saved at once.
        if (!GameObject::FindObjectOfType<GameResultUI>(true)) {
            GameManager::SetGameState(GameState::InGameEnd);
            UserManager::AddGold(data->gold);
            UserManager::AddDia(data->dia);
            SaveManager::SaveGoods();
        }
        State().resultLine = FormatRunResult(*data, stageNumber, Time::GameTime() - m_startTime);
        std::cout << State().resultLine << std::endl;
    }

    double m_startTime = 0;
    int m_framesSinceResult = 0;
    bool m_started = false;
    bool m_reported = false;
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
    // The run draws from the seed itself: whatever start-up drew before must not change it.
    if (options.seed) Random::Seed(*options.seed);
    // The same scene as a run started from the menu, interface included (null renderer headless).
    const RunScene scene = BuildPlayableScene(true);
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
    auto* director = directorObj->AddComponent<RunModeDirector>();
    director->capSimTime = options.headless || options.autopilot;
    director->quitAfterResult = options.headless || options.autopilot;
    directorObj->SetActive(true);
}

bool RunModeFinished() { return State().finished; }

void HoldRunModeResult(bool held) { State().held = held; }

const std::string& RunModeResultLine() { return State().resultLine; }

void ResetRunMode() { State() = RunModeState(); }

void ResetProcessWorld() {
    Engine::Reset();
    // Listeners of plain functions stay subscribed past the objects.
    EventManager::clear();
    Input::Reset();
    // Tweens outlive their targets otherwise, and the next game's first frame steps them.
    TweenManager::Reset();
    JoyStick::ResetShared();
    // The focus would point into the scene just destroyed.
    UiFocus::Reset();
    Navigation::Main().SetNavMesh(nullptr);
    Time::SetTimeScale(1);
    ResetRunMode();
}

void ResetGameData() {
    TableManager::DataReset();
    UserManager::ResetForTests();
    GameManager::DataReset();
}

void ResetToFreshGame() {
    ResetProcessWorld();
    ResetGameData();
}

}  // namespace wm

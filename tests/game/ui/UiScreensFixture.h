#pragma once
// An empty scene on a 1280x720 screen at 40 frames a second (the game's cap), a clean
// bus and profile, the sound calls recorded instead of played, and pointer taps on
// widgets through the input injector.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/CameraComponent.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"
#include "profile/UserManager.h"
#include "support/EventRecorder.h"
#include "support/SceneReset.h"
#include "ui/GUIControl.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"

namespace wm::test {

// A screen of its own name that counts its show and hide work.
class CountingScreen : public NamedScreen {
public:
    using NamedScreen::NamedScreen;
    int shows = 0;
    int hides = 0;
    void OnShow() override {
        NamedScreen::OnShow();
        ++shows;
    }
    void OnHide() override {
        NamedScreen::OnHide();
        ++hides;
    }
};

class UiScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearScene();
        Time::SetTargetFrameRate(40);
        Time::SetTimeScale(1);
        EventManager::clear();
        TweenManager::Reset();
        Input::Reset();
        UiSystem::Reset();
        Input::SetScreenSize(1280, 720);
        UiSystem::SetScreenSize({1280, 720});
        UserManager::ResetForTests();
        GameManager::DataReset();
        GameManager::SetGameState(GameState::InGameEnd);
        UserManager::isNewSkill = false;
        UserManager::newSkill.clear();
        Log::SetMuted(true);
        UiSound::SetRecorder([this](const std::string& what) { sounds.push_back(what); });
        recorder = GameObject::Create("Recorder")->AddComponent<EventRecorder>();
    }
    void TearDown() override {
        ClearScene();
        EventManager::clear();
        TweenManager::Reset();
        Input::Reset();
        UiSystem::Reset();
        UiSound::SetRecorder(nullptr);
        Time::SetTimeScale(1);
        UserManager::ResetForTests();
        UserManager::isNewSkill = false;
        UserManager::newSkill.clear();
        GameManager::DataReset();
        Log::SetMuted(false);
    }

    static void Frame() {
        Input::BeginFrame(Time::VirtualFrameSeconds());
        Engine::StepVirtual();
        Input::EndFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static void Seconds(double s) {
        const int n = static_cast<int>(s / Time::VirtualFrameSeconds() + 0.5);
        Frames(n);
    }

    // A press and release at the centre of a widget, as a finger would.
    static void TapWidget(const Widget* widget) {
        ASSERT_NE(widget, nullptr);
        UiSystem::Layout();
        const Rect& r = widget->ScreenRect();
        TapAt(r.Center());
    }
    static void TapAt(Vec2 screen) {
        InputInjector::PointerDown(0, {screen.x, Input::ScreenSize().y - screen.y});
        Frame();
        InputInjector::PointerUp(0);
        Frame();
    }
    static void TapObject(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        TapWidget(go->GetComponent<Widget>());
    }
    static void PressKey(Key key) {
        InputInjector::PressKey(key);
        Frame();
        InputInjector::ReleaseKey(key);
        Frame();
    }

    static CountingScreen* MakeScreen(const std::string& name, bool active = false) {
        GameObject* go = GameObject::Create("Screen_" + name, nullptr, active);
        auto* screen = go->AddComponent<CountingScreen>(name);
        // Woken once so it registers, as the UI controller does at start.
        if (!active) {
            go->SetActive(true);
            go->SetActive(false);
        }
        return screen;
    }

    // The main camera high behind the origin, looking down at it as the game's does.
    static CameraComponent* AddOverheadCamera() {
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        auto* camera = camObj->AddComponent<CameraComponent>();
        camObj->transform().SetPosition({0, 20, -20});
        camObj->transform().LookAt({0, 0, 0});
        return camera;
    }

    bool Played(const std::string& what) const {
        for (const std::string& s : sounds) {
            if (s == what) return true;
        }
        return false;
    }

    EventRecorder* recorder = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace wm::test

// The menus with no pointer at all: a whole loop (menu, map select, run, result, garage
// upgrade, loadout, shop) once by keyboard and once by gamepad.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SavedGameTest.h"
#include "app/MainScene.h"
#include "app/Scenes.h"
#include "app/StartController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventFeed.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/UiFocus.h"
#include "platform/widgets/UiSystem.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "vehicle/Car.h"

namespace wm {
namespace {

enum class Device { Keyboard, Gamepad };

enum class Action { Up, Down, Left, Right, Confirm, Back };

class MenuFocusTest : public test::MenuSceneTest, public ::testing::WithParamInterface<Device> {
protected:
    // One press and release of the device's control for the action.
    void Do(Action action) {
        if (GetParam() == Device::Keyboard) {
            Key key = Key::Enter;
            switch (action) {
                case Action::Up: key = Key::Up; break;
                case Action::Down: key = Key::Down; break;
                case Action::Left: key = Key::Left; break;
                case Action::Right: key = Key::Right; break;
                case Action::Confirm: key = Key::Enter; break;
                case Action::Back: key = Key::Escape; break;
            }
            // Through SDL's own event path, as a real keyboard sends them.
            SdlEventFeed::KeyEvent(true, key);
            Frame();
            SdlEventFeed::KeyEvent(false, key);
            Frame();
            return;
        }
        GamepadButton button = GamepadButton::South;
        switch (action) {
            case Action::Up: button = GamepadButton::DPadUp; break;
            case Action::Down: button = GamepadButton::DPadDown; break;
            case Action::Left:
                // The left stick moves the focus as the D-pad does.
                InputInjector::SetGamepadSticks({-1, 0}, {});
                Frame();
                InputInjector::SetGamepadSticks({}, {});
                Frame();
                return;
            case Action::Right: button = GamepadButton::DPadRight; break;
            case Action::Confirm: button = GamepadButton::South; break;
            case Action::Back: button = GamepadButton::East; break;
        }
        InputInjector::PressGamepadButton(button);
        Frame();
        InputInjector::ReleaseGamepadButton(button);
        Frame();
    }

    static std::string FocusedName() {
        const Selectable* s = UiFocus::Focused();
        return s ? s->gameObject()->Name() : "";
    }

    // The shown object of that name (other screens reuse names).
    static GameObject* FindShown(const std::string& name) {
        for (GameObject* go : Engine::Objects()) {
            if (go->Name() == name && go->ActiveInHierarchy() && !go->IsDestroyed()) return go;
        }
        return nullptr;
    }

    // Steers the focus to a named button with direction presses only, then presses it:
    // towards the target along the longer axis, along the other one once that leads back.
    void Choose(const std::string& name) {
        GameObject* target = FindShown(name);
        ASSERT_NE(target, nullptr) << name;
        if (!UiFocus::RingVisible()) Do(Action::Down);  // the first press shows the ring
        std::vector<std::string> seen;
        bool crosswise = false;
        for (int step = 0; step < 20 && FocusedName() != name; ++step) {
            const Selectable* from = UiFocus::Focused();
            ASSERT_NE(from, nullptr) << "no focus on the way to " << name;
            seen.push_back(FocusedName());
            const Vec2 d = target->GetComponent<Widget>()->ScreenRect().Center() -
                           from->GetComponent<Widget>()->ScreenRect().Center();
            const bool horizontal = (std::abs(d.x) > std::abs(d.y)) != crosswise;
            if (horizontal) {
                Do(d.x > 0 ? Action::Right : Action::Left);
            } else {
                Do(d.y > 0 ? Action::Down : Action::Up);
            }
            crosswise = std::find(seen.begin(), seen.end(), FocusedName()) != seen.end();
        }
        if (FocusedName() != name) {
            std::vector<Selectable*> reachable;
            UiFocus::CollectReachable(reachable);
            std::string names;
            for (const Selectable* r : reachable) names += " " + r->gameObject()->Name();
            std::string trail;
            for (const std::string& n : seen) trail += " " + n;
            FAIL() << name << " not reached; went" << trail << "; reachable:" << names;
        }
        Do(Action::Confirm);
    }

    // Until the named button is up and takes presses (screens fade and count in first).
    static void WaitForButton(const std::string& name, int maxFrames = 2000) {
        auto ready = [&] {
            GameObject* go = FindShown(name);
            const Button* b = go ? go->GetComponent<Button>() : nullptr;
            return b && go->ActiveInHierarchy() && b->IsInteractable() && b->GetComponent<Widget>()->GroupAlpha() > 0.9f;
        };
        for (int i = 0; i < maxFrames && !ready(); ++i) Frame();
        ASSERT_TRUE(ready()) << name;
        Frames(5);
    }

    void WaitFor(const std::string& screen, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && !GUIManager::IsGUIOn(screen); ++i) Frame();
        ASSERT_TRUE(GUIManager::IsGUIOn(screen)) << screen;
    }
};

TEST_P(MenuFocusTest, AWholeLoopWithoutAPointer) {
    OpenMainMenu();
    UserManager::AddGold(100000);
    UserManager::AddDia(1000);
    ASSERT_TRUE(GUIManager::IsGUIOn("OutGame"));

    // The main menu's own first focus is START: confirm alone starts.
    Do(Action::Confirm);
    WaitFor("MapSelect");
    Do(Action::Confirm);  // PLAY
    WaitFor("InGame");
    ASSERT_EQ(GameManager::GameState(), GameState::InGame);

    // The car is lost: the result comes up and takes the focus.
    Frames(40);
    for (Car* car : GameObject::FindObjectsOfType<Car>()) {
        if (car->carInfo && !car->isdead) car->Dead();  // the player's car (rivals have no car record)
    }
    WaitFor("GameResult", 2000);
    WaitForButton("ResultCloseButton");
    Do(Action::Confirm);  // OK
    WaitFor("OutGame", 2000);
    Frames(10);

    Choose("GarageButton");
    WaitFor("Garage");
    Frames(10);
    const int goldBefore = UserManager::Gold();
    Choose("UpButton3");
    EXPECT_LT(UserManager::Gold(), goldBefore) << "the upgrade was not bought";

    Choose("SkillButton");
    WaitFor("Skill");
    Frames(10);
    Do(Action::Back);
    WaitFor("Garage");
    Frames(10);
    Do(Action::Back);
    WaitFor("OutGame");
    Frames(10);

    Choose("GoldItem");
    WaitFor("Shop");
    WaitForButton("ShopCloseButton");
    const int diaBefore = UserManager::Dia();
    Do(Action::Confirm);  // the first product's buy button
    Frames(10);
    EXPECT_LT(UserManager::Dia(), diaBefore) << "nothing was bought in the shop";
    // A purchase may leave a notice on top; back closes it, then the shop.
    for (int i = 0; i < 3 && GUIManager::IsGUIOn("Shop"); ++i) {
        Do(Action::Back);
        Frames(10);
    }
    EXPECT_FALSE(GUIManager::IsGUIOn("Shop"));
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
}

INSTANTIATE_TEST_SUITE_P(ByDevice, MenuFocusTest, ::testing::Values(Device::Keyboard, Device::Gamepad),
                         [](const auto& info) { return info.param == Device::Keyboard ? "Keyboard" : "Gamepad"; });

}  // namespace
}  // namespace wm

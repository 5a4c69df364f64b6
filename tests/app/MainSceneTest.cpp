/*
 * Plays the opening of the game through the real buttons: START in the main menu, PLAY in the map
 * select, then a few seconds of the run. Taps are sent as pointer input at the place where the
 * widget is laid out, so layout, hit testing and button handling are exercised together.
 */
#include <gtest/gtest.h>

#include <string>

#include "SavedGameTest.h"
#include "app/MainScene.h"
#include "app/RunMode.h"
#include "app/Scenes.h"
#include "app/StartController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "world/JoyStick.h"

namespace wm {
namespace {

// The game as a person meets it: the main menu, START, the map select, PLAY, a run.
class MainSceneTest : public test::MenuSceneTest {
protected:
    static void Tap(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        const Widget* widget = go->GetComponent<Widget>();
        ASSERT_NE(widget, nullptr) << name;
        // The rectangle is read right after a layout pass, so the tap aims at the widget's current
        // place.
        UiSystem::Layout();
        const Vec2 centre = widget->ScreenRect().Center();
        // Widget and pointer coordinates count y from opposite edges, hence the flip: on a screen
        // 720 high, a centre at y 200 is pressed at 520.
        InputInjector::PointerDown(0, {centre.x, Input::ScreenSize().y - centre.y});
        // A frame runs between press and release, so the game sees them as two separate events.
        Frame();
        InputInjector::PointerUp(0);
        Frame();
    }
};

TEST_F(MainSceneTest, StartThenPlayFromTheMenuStartsARunWithZombies) {
    OpenMainMenu();
    ASSERT_TRUE(GUIManager::IsGUIOn("OutGame"));

    Tap("StageStartButton");
    Frames(30);
    ASSERT_TRUE(GUIManager::IsGUIOn("MapSelect"));
    Tap("PlayButton");
    Frames(5);
    EXPECT_TRUE(GUIManager::IsGUIOn("InGame"));
    EXPECT_EQ(GameManager::GameState(), GameState::InGame);

    // Half a second per zombie: after three seconds of game time the arena is no longer empty.
    Frames(static_cast<int>(3.0f / Time::VirtualFrameSeconds()));
    const EnemySpawner* spawner = GameObject::FindObjectOfType<EnemySpawner>();
    ASSERT_NE(spawner, nullptr);
    // At that pace three seconds bring about six zombies; asking for three leaves room for a late
    // start or a few kills.
    EXPECT_GE(spawner->activeEnemyCount(), 3);
}

}  // namespace
}  // namespace wm

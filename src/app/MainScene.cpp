/*
 * Builds the main scene according to a mode chosen beforehand: a run is handed to run mode's own
 * set-up, while the other two modes build the effects object and the run's world here, with the
 * screens laid over it for the menus. Mode and options are kept in file-level variables, so
 * SetMainSceneMode has to come before BuildMainScene, or the menu mode applies.
 */
#include "app/MainScene.h"

#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "presentation/EffectController.h"
#include "run/RunScene.h"
#include "ui/GUIControl.h"
#include "ui/Screens.h"
#include "ui/carselect/CarSelectEntry.h"
#include "ui/garage/OutGameScreens.h"
#include "ui/ingame/InGameBuilder.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/overlay/ShowcaseBuilder.h"
#include "vehicle/DriveScene.h"
#include "vehicle/JoyStickUI.h"

namespace wm {
namespace {

MainSceneMode g_mode = MainSceneMode::Menu;
const AppOptions* g_options = nullptr;

void AddScreens(const RunScene& world) {
    ScreenSet screens = BuildScreenSet(nullptr);
    if (world.drive.joyStickUI) {
        // The sticks are a screen like the others, so the menus can hide them by name.
        GameObject* sticks = world.drive.joyStickUI->gameObject();
        sticks->AddComponent<NamedScreen>(JoyStickUI::kName);
        screens.AddCanvas(CanvasType::JoyStickUI, sticks);
    }
    InGameLinks links;
    links.enemySpawner = world.enemySpawner;
    const InGameScreens inGame = BuildInGameScreens(screens, links);
    // The car stand and the zombie figures the garage, skill and result screens show.
    if (inGame.object) AddShowcase(*inGame.object);
    AddRunScreens(screens);
    AddOutGameScreens(screens);
    AddCarSelectEntry(screens);
    // Comes last because the steps above are still adding to the set; a screen added after this
    // call would miss the start.
    StartScreens(screens);
}

}  // namespace

void SetMainSceneMode(MainSceneMode mode, const AppOptions* options) {
    g_mode = mode;
    g_options = options;
}

RunScene BuildPlayableScene(bool withScreens) {
    GameObject* effects = GameObject::Create("EffectController");
    effects->AddComponent<EffectController>();
    RunScene world = BuildRunScene();
    if (!world.drive.car) Log::Error("main scene: no car could be placed in the arena");
    if (withScreens) AddScreens(world);
    return world;
}

void BuildMainScene() {
    if (g_mode == MainSceneMode::Run) {
        static const AppOptions kNoOptions;
        // The fallback is static so that a reference to it stays valid after this function
        // returns.
        SetUpRunMode(g_options ? *g_options : kNoOptions);
        return;
    }
    BuildPlayableScene(g_mode == MainSceneMode::Menu);
}

}  // namespace wm

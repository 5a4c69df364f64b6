#include "app/MainScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "presentation/EffectController.h"
#include "ui/GUIControl.h"
#include "ui/Screens.h"
#include "vehicle/DriveScene.h"
#include "vehicle/JoyStickUI.h"

namespace wm {
namespace {

MainSceneMode g_mode = MainSceneMode::Menu;

void AddScreens(const DriveScene& world) {
    ScreenSet screens = BuildScreenSet(nullptr);
    if (world.joyStickUI) {
        // The sticks are a screen like the others, so the menus can hide them by name.
        GameObject* sticks = world.joyStickUI->gameObject();
        sticks->AddComponent<NamedScreen>(JoyStickUI::kName);
        screens.AddCanvas(CanvasType::JoyStickUI, sticks);
    }
    StartScreens(screens);
}

}  // namespace

void SetMainSceneMode(MainSceneMode mode) { g_mode = mode; }

void BuildMainScene() {
    GameObject* effects = GameObject::Create("EffectController");
    effects->AddComponent<EffectController>();
    RegisterWorldTemplates();
    const DriveScene world = BuildDriveScene();
    if (!world.car) Log::Error("main scene: no car could be placed in the arena");
    if (g_mode == MainSceneMode::Menu) AddScreens(world);
}

}  // namespace wm

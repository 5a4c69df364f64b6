#include "app/MainScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "presentation/EffectController.h"
#include "vehicle/DriveScene.h"

namespace wm {
namespace {

MainSceneMode g_mode = MainSceneMode::Drive;

}  // namespace

void SetMainSceneMode(MainSceneMode mode) { g_mode = mode; }

void BuildMainScene() {
    GameObject* effects = GameObject::Create("EffectController");
    effects->AddComponent<EffectController>();
    RegisterWorldTemplates();
    const DriveScene scene = BuildDriveScene();
    if (!scene.car) Log::Error("main scene: no car could be placed in the arena");
}

}  // namespace wm

#include "app/MainScene.h"

#include "platform/engine/Log.h"
#include "vehicle/DriveScene.h"

namespace wm {
namespace {

MainSceneMode g_mode = MainSceneMode::Drive;

}  // namespace

void SetMainSceneMode(MainSceneMode mode) { g_mode = mode; }

void BuildMainScene() {
    RegisterWorldTemplates();
    const DriveScene scene = BuildDriveScene();
    if (!scene.car) Log::Error("main scene: no car could be placed in the arena");
}

}  // namespace wm

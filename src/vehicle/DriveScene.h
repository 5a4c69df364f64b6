#pragma once
// Puts the drivable world into the current scene: every arena (the one of the player's
// progress shown, its navigation surface baked), one copy of every car with the current
// car selected at the origin, the camera rig at its 60 degree pitch with its shaker, and
// the two sticks fed by pointers and the gamepad. Data comes from the table manager.

namespace wm {

class CameraControl;
class CarController;
class JoyStickUI;
class MapController;
class Transform;

struct DriveScene {
    MapController* mapController = nullptr;
    CarController* carController = nullptr;
    CameraControl* cameraControl = nullptr;
    JoyStickUI* joyStickUI = nullptr;
    // The current car's transform; null when no car could be selected.
    Transform* car = nullptr;
};

// Registers the arena and car templates (once per process is enough; again is harmless).
void RegisterWorldTemplates();
DriveScene BuildDriveScene();

}  // namespace wm

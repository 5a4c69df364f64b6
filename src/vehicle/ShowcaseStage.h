#pragma once
// A stand that rides in front of the game camera, like a layer between the world and
// the screens: its local units are the screens' reference units (1280x720, the height
// matched), so the menu models sit where the screen layouts leave room for them, and a
// stand offset of (0, 20, 0) is 20 reference units above the screen centre. It follows
// the camera wherever the car is, so the menus never have to move the camera.
//
//   <name>            ShowcaseStage (camera pose, scaled to reference units)
//     Turntable       tilted towards the camera, so the models are seen a little from above
//       CarShow       CarShowControl (BuildCarStand): one model per car model, named so

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class CameraComponent;
class CarShowControl;
class Transform;

class ShowcaseStage : public Component {
public:
    static constexpr float kDefaultDistance = 12.0f;
    // Negative: the models' tops lean towards the camera.
    static constexpr float kDefaultTilt = -15.0f;

    // Null: the main camera.
    CameraComponent* camera = nullptr;
    // In front of the camera, world units: nearer than anything of the arena it frames.
    float distance = kDefaultDistance;

    // World units per reference unit `distance` in front of a camera with this vertical
    // field of view (degrees).
    static float UnitScale(float fieldOfView, float distance);
    // Puts the stand in front of the camera; false when there is no camera.
    bool Follow();
    // Where the models stand, in reference units, and their tilt towards the camera.
    Transform* Turntable() const;

    // A stage under `parent`, numbers from assets/Scene/Showcase.json (section `section`:
    // distance, offset [x, y, z] in reference units, tilt in degrees).
    static ShowcaseStage* Build(const std::string& name, const std::string& section, Transform* parent,
                                Vec3 defaultOffset = {});
    // The car stand on the stage's turntable: one display model (body and turret meshes
    // only) per car model of the car table, every one hidden until CarSetting names it.
    static CarShowControl* BuildCarStand(ShowcaseStage& stage);

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace wm

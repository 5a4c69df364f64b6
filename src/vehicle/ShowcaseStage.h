#pragma once
// A stand that rides in front of the game camera, like a layer between the world and
// the screens: its local units are the menu screens' reference units (the 1280x720
// reference screen fitted inside the window), so the menu models sit where the screen
// layouts leave room for them, and a stand offset of (0, 20, 0) is 20 reference units
// above the screen centre. It follows the camera wherever the car is, so the menus never
// have to move the camera.
//
//   <name>            ShowcaseStage (camera pose, scaled to reference units)
//     Turntable       tilted towards the camera, so the models are seen a little from above
//       CarShow       CarShowControl (BuildCarStand): one model per car model, named so

#include <string>
#include <vector>

#include "core/EventPayloads.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace wm {

class CameraComponent;
class Canvas;
class CarShowControl;
class MeshRenderer;
class SceneData;
class Transform;

// Where a screen wants the car stand: the turntable's offset (reference units), its
// scale, and (above 0) the widest a model may read at any turn of the table, so a long
// car shrinks to keep clear of what flanks it. From assets/Scene/Showcase.json.
struct StandPose {
    Vec3 offset{};
    float scale = 1.0f;
    float fit = 0;
};

class ShowcaseStage : public Component {
public:
    static constexpr float kDefaultDistance = 12.0f;
    // Negative: the models' tops lean towards the camera.
    static constexpr float kDefaultTilt = -15.0f;

    // Null: the main camera.
    CameraComponent* camera = nullptr;
    // In front of the camera, world units: nearer than anything of the arena it frames.
    float distance = kDefaultDistance;

    // While shown, the player's car in the world (and its hp bar) is not drawn, so only the
    // stand's car is seen; what the game's rules read of the car is left alone.
    bool hidesPlayerCar = false;

    // World units per reference unit `distance` in front of a camera with this vertical
    // field of view (degrees), on a window of `screen` pixels.
    static float UnitScale(float fieldOfView, float distance, Vec2 screen = {1280, 720});
    // Puts the stand in front of the camera; false when there is no camera.
    bool Follow();
    // Where the models stand, in reference units, and their tilt towards the camera.
    Transform* Turntable() const;
    // `model`: the name of the model about to show under the turntable (for the fit).
    void SetPose(const StandPose& pose, const std::string& model = "");
    // The stand of a screen that shows a car: the section's "offset" unless an object
    // named like the type (e.g. "Garage": {"offset": [x, y, z], "scale": s, "fit": w})
    // says otherwise.
    static StandPose PoseFor(const std::string& section, CarSettingType type);
    static StandPose PoseFor(const SceneData& data, const std::string& section, CarSettingType type);
    // The stage a model on it belongs to, or null.
    static ShowcaseStage* Holding(const Component& model);

    // A stage under `parent`, numbers from assets/Scene/Showcase.json (section `section`:
    // distance, offset [x, y, z] in reference units, tilt in degrees).
    static ShowcaseStage* Build(const std::string& name, const std::string& section, Transform* parent,
                                Vec3 defaultOffset = {});
    // The car stand on the stage's turntable: one display model (body and turret meshes
    // only) per car model of the car table, every one hidden until CarSetting names it.
    static CarShowControl* BuildCarStand(ShowcaseStage& stage);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HidePlayerCar();
    void RestorePlayerCar();

    // What this stand switched off, to switch back exactly that.
    std::vector<Ref<MeshRenderer>> m_hiddenMeshes;
    std::vector<Ref<Canvas>> m_hiddenCanvases;
};

}  // namespace wm

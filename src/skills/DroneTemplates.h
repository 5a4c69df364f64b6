#pragma once
// The templates of the drone skills under "Prefab/Skills/<name>" ("MinigunDrone",
// "MineDrone", "AssistantDrone") and of what the drones leave behind: the mine
// "Prefab/Drone/Mine" and the assistant's shot "Prefab/Drone/DroneBullet". Speeds,
// offsets, radii and the assistant's fire point headings come from assets/Scene/Drone.json.

#include <string>
#include <vector>

namespace wm {

class DroneTemplates {
public:
    static constexpr const char* kSkillFolder = "Prefab/Skills/";
    static constexpr const char* kMinePath = "Prefab/Drone/Mine";
    static constexpr const char* kBulletPath = "Prefab/Drone/DroneBullet";
    static constexpr const char* kSettingsName = "Drone";  // Scene/Drone.json

    // The skill names registered under "Prefab/Skills/".
    static const std::vector<std::string>& Names();
    // Headings (degrees off the drone's forward) of the assistant's fire points.
    static std::vector<float> FirePointYaws();
};

// Registers every template above; again is harmless (it reads the tuning file afresh).
void RegisterDroneSkills();

}  // namespace wm

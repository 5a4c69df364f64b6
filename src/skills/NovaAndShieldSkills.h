#pragma once
// The templates of the novas, magic balls and shields under "Prefab/Skills/<name>", with
// the balls they throw ("Prefab/MagicBall/<name>") and the bursts of the shield pieces
// ("Prefab/Shield/<name>Hit"). Radii, speeds, lifetimes and the ring layout come from
// assets/Scene/Nova.json, MagicBall.json and Shield.json.

#include <string>
#include <vector>

namespace wm {

class NovaAndShieldSkills {
public:
    static constexpr const char* kBallFolder = "Prefab/MagicBall/";
    static constexpr const char* kHitFolder = "Prefab/Shield/";

    // The skill names registered under "Prefab/Skills/".
    static const std::vector<std::string>& Names();
    static std::string BallPath(const std::string& skillName) { return kBallFolder + skillName; }
    static std::string HitPath(const std::string& skillName) { return kHitFolder + skillName + "Hit"; }
};

// Registers every template above; again is harmless (it reads the tuning files afresh).
void RegisterNovaAndShieldSkills();

}  // namespace wm

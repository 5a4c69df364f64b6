#pragma once
// The skill templates under "Prefab/Skills/<name>": the bullet skills with their fire
// point sets (how many and where they face comes from assets/Scene/Skills.json) and the
// modifier skills. Each template's root carries the skill's script with its skillName.

#include <string>
#include <vector>

namespace wm {

class SkillTemplates {
public:
    static constexpr const char* kFolder = "Prefab/Skills/";

    // Registers every skill this module builds; again is harmless.
    static void RegisterAll();
    // The names RegisterAll registers.
    static const std::vector<std::string>& Names();
    // Headings (degrees off the turret's forward) of a bullet skill's fire point sets.
    static std::vector<float> ControllerYaws(const std::string& skillName);
};

}  // namespace wm

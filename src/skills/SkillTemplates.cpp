/*
 * Registers builders for two families of skill: bullet skills, which get one fire point set per
 * heading, and modifiers, which are a lone script on an object. Two static maps decide which
 * skills exist, and both Names and RegisterAll walk them.
 */
#include "skills/SkillTemplates.h"

#include <functional>
#include <map>

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "skills/Bullet.h"
#include "skills/BulletItem.h"
#include "skills/FirePoints.h"
#include "skills/ModifierSkills.h"

namespace wm {

namespace {

// Where each bullet skill's fire point sets face when Skills.json says nothing.
const std::map<std::string, std::vector<float>>& DefaultYaws() {
    static const std::map<std::string, std::vector<float>> yaws{
        {"Line", {0}}, {"DiagonalShot", {-30, 30}}, {"RearShot", {180}}, {"SideShot", {-90, 90}}};
    return yaws;
}

using SkillFactory = std::function<SkillItem*(GameObject*)>;

// Hides the concrete class behind a SkillItem pointer, so one loop can register all the modifiers.
template <typename T>
SkillFactory Make() {
    return [](GameObject* obj) { return obj->AddComponent<T>(); };
}

const std::map<std::string, SkillFactory>& ModifierFactories() {
    static const std::map<std::string, SkillFactory> factories{
        {"BigBullet", Make<BigBullet>()}, {"Booster", Make<Booster>()},     {"Critical", Make<Critical>()},
        {"FireSpeedUp", Make<FireSpeedUp>()}, {"KnockBack", Make<KnockBack>()}, {"PassShot", Make<PassShot>()},
        {"PowerUp", Make<PowerUp>()},     {"SplitShot", Make<SplitShot>()}};
    return factories;
}

// Builds one fire point set for each heading, so {-30, 30} yields two sets on the same BulletItem.
GameObject* BuildBulletSkill(const std::string& name, const std::vector<float>& yaws) {
    GameObject* root = GameObject::Create(name, nullptr, false);
    BulletItem* item = root->AddComponent<BulletItem>();
    item->skillName = name;
    item->bulletTemplate = Bullet::kTemplatePath;
    for (const float yaw : yaws) item->fireTransControllers.push_back(FireTransController::Build(&root->transform(), yaw));
    return root;
}

}  // namespace

// The list from the file is taken whole or not at all: [0, "x"] falls back to the default instead
// of keeping the 0. A skill without a default gets a single heading of 0. A missing entry is
// normal and gives no warning, while a wrong type or an empty list does.
std::vector<float> SkillTemplates::ControllerYaws(const std::string& skillName) {
    const auto fallback = DefaultYaws().find(skillName);
    std::vector<float> yaws = fallback != DefaultYaws().end() ? fallback->second : std::vector<float>{0};
    const SceneData& data = SceneData::Get("Skills");
    const nlohmann::json* raw = data.Raw(skillName, "controllers");
    if (!raw) return yaws;
    if (!raw->is_array() || raw->empty()) {
        data.Warn(skillName + ".controllers", "expected a list of headings in degrees; default used");
        return yaws;
    }
    std::vector<float> read;
    for (const auto& v : *raw) {
        if (!v.is_number()) {
            data.Warn(skillName + ".controllers", "expected a list of headings in degrees; default used");
            return yaws;
        }
        read.push_back(v.get<float>());
    }
    return read;
}

// Built once; bullet skills come first, then modifiers, each group in name order.
const std::vector<std::string>& SkillTemplates::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : DefaultYaws()) out.push_back(entry.first);
        for (const auto& entry : ModifierFactories()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

void SkillTemplates::RegisterAll() {
    for (const auto& entry : DefaultYaws()) {
        const std::string name = entry.first;
        // Read at registration and copied into the builder, so a changed file needs another
        // RegisterAll.
        const std::vector<float> yaws = ControllerYaws(name);
        Templates::Register(kFolder + name, [name, yaws] { return BuildBulletSkill(name, yaws); });
    }
    for (const auto& [name, factory] : ModifierFactories()) {
        Templates::Register(kFolder + name, [name = name, factory = factory] {
            GameObject* root = GameObject::Create(name, nullptr, false);
            // The skillName is what SkillItem::Init later uses to find the record.
            factory(root)->skillName = name;
            return root;
        });
    }
}

}  // namespace wm

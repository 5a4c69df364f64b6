/*
 * Reads two lists of button names from the Focus scene data and sets the matching flags on the
 * buttons of an object tree. Both lists are read once per call, then one recursive walk compares
 * them with the name of each object that has a button, so the tree must already be built when this
 * runs.
 */
#include "ui/FocusRoles.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"

namespace wm {
namespace {

std::vector<std::string> Names(const SceneData& data, const char* key) {
    std::vector<std::string> names;
    const nlohmann::json* list = data.Raw("Roles", key);
    // A missing key means no names and no warning; a value of the wrong type is reported.
    if (!list) return names;
    if (!list->is_array()) {
        data.Warn(std::string("Roles.") + key, "must be a list of button names");
        return names;
    }
    for (const auto& item : *list) {
        if (item.is_string()) {
            names.push_back(item.get<std::string>());
        } else {
            data.Warn(std::string("Roles.") + key, "holds something that is not a button name");
        }
    }
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Mark(Transform& t, const std::vector<std::string>& cancel, const std::vector<std::string>& first) {
    if (Button* b = t.gameObject()->GetComponent<Button>()) {
        const std::string& name = t.gameObject()->Name();
        // Flags are only switched on here, so one set elsewhere survives.
        if (Contains(cancel, name)) b->cancel = true;
        if (Contains(first, name)) b->firstFocus = true;
    }
    for (Transform* child : t.Children()) Mark(*child, cancel, first);
}

}  // namespace

void ApplyFocusRoles(GameObject* root) {
    if (!root) return;
    const SceneData& data = SceneData::Get("Focus");
    Mark(root->transform(), Names(data, "cancel"), Names(data, "first"));
}

}  // namespace wm

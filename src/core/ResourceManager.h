#pragma once
// Resource loading by path: templates under "Prefab/...", data tables under
// "DataTable/...", pictures under "UI/...". Names that come from data are checked:
// every part after the folder must be one safe path component, anything else is
// refused with a log line and treated as a missing resource.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace wm {

class GameObject;
class Transform;

// A loaded template: copies are made from it on request.
struct TemplateRef {
    std::string path;
    GameObject* Instantiate(Transform* parent = nullptr) const;
};

class ResourceManager : public Singleton<ResourceManager> {
public:
    // Loads without caching; nullopt when the path is unsafe or names no template.
    static std::optional<TemplateRef> Load(std::string_view path);
    // A new copy of the template at `path`, from the cache (failed loads are cached
    // too); null with a warning when it does not exist.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // Text of a resource file below the asset root ("DataTable/CarTable" -> DataTable/CarTable.json).
    static std::optional<std::string> LoadText(std::string_view path);

    // "Folder/.../name": every part is a safe component.
    static bool IsSafePath(std::string_view path);
    // Folder + name from data, or nullopt (with a log line) when the name is not one safe component.
    static std::optional<std::string> MakePath(std::string_view folder, std::string_view name);

    void ClearCache() { ResourceContainer.clear(); }

    std::map<std::string, std::optional<TemplateRef>, std::less<>> ResourceContainer;
};

}  // namespace wm

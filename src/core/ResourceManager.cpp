/*
 * Checks resource paths part by part, then makes scene objects from templates or reads JSON text.
 * Instantiate goes through a cache that remembers the outcome of Load per path, while Load and
 * LoadText look afresh on each call. A TemplateRef holds just the path, so the template itself is
 * looked up again for every copy.
 */
#include "core/ResourceManager.h"

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace wm {

GameObject* TemplateRef::Instantiate(Transform* parent) const { return Templates::Instantiate(path, parent); }

bool ResourceManager::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    // The bound includes the size itself so that the empty part after a trailing slash is checked
    // too: for "a/" start becomes 2, equal to the size.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!Assets::IsSafeComponent(part)) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> ResourceManager::MakePath(std::string_view folder, std::string_view name) {
    if (!Assets::IsSafeComponent(name)) {
        Log::Warning("refused resource name '" + std::string(name) + "' under " + std::string(folder));
        return std::nullopt;
    }
    std::string path(folder);
    // Adds the slash only where it is needed; an empty folder gives the bare name, not one that
    // starts with a slash.
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(name);
}

std::optional<TemplateRef> ResourceManager::Load(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    if (!Templates::Exists(path)) return std::nullopt;
    return TemplateRef{std::string(path)};
}

GameObject* ResourceManager::Instantiate(std::string_view path, Transform* parent) {
    auto it = ResourceContainer.find(path);
    // A failed load is stored as nullopt, so a template added later under this path stays unseen
    // until ClearCache.
    if (it == ResourceContainer.end()) it = ResourceContainer.emplace(std::string(path), Load(path)).first;
    if (!it->second) {
        Log::Warning("Please Check Path Resource Load Faild :" + std::string(path));
        return nullptr;
    }
    return it->second->Instantiate(parent);
}

std::optional<std::string> ResourceManager::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Warning("refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    return Assets::ReadText(std::string(path) + ".json");
}

}  // namespace wm

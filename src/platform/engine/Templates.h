#pragma once
// Templates of scene objects registered under resource paths
// ("Prefab/Singleton/SaveManager", "Prefab/Skills/Line", ...). A template is a
// recipe: copying it builds a fresh object tree, so every reference inside a copy
// points into that copy. The recipe builds its root inactive and configures every
// component; Instantiate then activates it, so Awake sees configured fields.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class GameObject;
class Transform;

class Templates {
public:
    using Factory = std::function<GameObject*()>;

    // Replaces any template already under `path`.
    static void Register(std::string path, Factory factory, bool startActive = true);
    static bool Exists(std::string_view path);
    // A new copy, or null when no template is registered under `path`.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static std::vector<std::string> Paths();
    static void Unregister(std::string_view path);
};

}  // namespace wm

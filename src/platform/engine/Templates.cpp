/*
 * Maps resource paths to factories and builds a new object tree from the matching factory on each
 * Instantiate. The map is made on first use, so templates can be registered during static
 * initialization.
 */
#include "platform/engine/Templates.h"

#include <map>

#include "platform/engine/GameObject.h"

namespace wm {
namespace {

struct Entry {
    Templates::Factory factory;
    bool startActive;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

}  // namespace

void Templates::Register(std::string path, Factory factory, bool startActive) {
    // Assignment replaces both the factory and the startActive flag of an existing path.
    Registry()[std::move(path)] = Entry{std::move(factory), startActive};
}

bool Templates::Exists(std::string_view path) { return Registry().find(path) != Registry().end(); }

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    const auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    GameObject* root = it->second.factory();
    if (!root) return nullptr;
    // The root keeps its local values under the new parent. Parenting comes before activation, so
    // components wake up already in their final place in the tree.
    if (parent) root->transform().SetParent(parent, false);
    if (it->second.startActive) root->SetActive(true);
    return root;
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    // Paths come out sorted, as the map orders them.
    for (const auto& [path, entry] : Registry()) out.push_back(path);
    return out;
}

void Templates::Unregister(std::string_view path) {
    const auto it = Registry().find(path);
    if (it != Registry().end()) Registry().erase(it);
}

}  // namespace wm

/*
 * Keeps named scene builders and swaps scenes at the end of a frame, so the code that asks for a
 * load finishes its frame with the old objects still alive. Load requests only fill a slot in one
 * shared state; ProcessPendingLoad, hooked into the engine's EndOfFrame phase by the first
 * Register or load call, later acts on it through Replace. There is one slot per kind of load, so
 * a newer request takes the place of an older one.
 */
#include "platform/engine/SceneManager.h"

#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// How far a background load gets per frame before it holds at 0.9.
constexpr float kLoadProgressPerFrame = 0.3f;

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::string pending;
    std::shared_ptr<AsyncOperation> async;
    int systemId = 0;
};

SceneState& S() {
    static SceneState s;
    return s;
}

void EnsureSystem() {
    // 0 means the hook is not registered yet. Reset leaves systemId and the builders alone, so the
    // hook is not added twice.
    if (S().systemId != 0) return;
    S().systemId = Engine::AddSystem(EnginePhase::EndOfFrame, [](float) { SceneManager::ProcessPendingLoad(); });
}

void Replace(const std::string& name) {
    SceneState& s = S();
    // The lookup comes before any destruction, so an unknown name leaves the current scene
    // untouched.
    const auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("scene '" + name + "' does not exist");
        return;
    }
    Log::Info("scene: " + (s.active.empty() ? std::string("(none)") : s.active) + " -> " + name);
    // Ids, not pointers: destroying a root frees its children, which may come later in the list.
    std::vector<uint64_t> ids;
    for (GameObject* obj : Engine::Objects()) {
        if (obj) ids.push_back(obj->Id());
    }
    for (uint64_t id : ids) {
        GameObject* obj = GameObject::FromId(id);
        // The id no longer resolves once an earlier root took the object with it. The kept flag
        // counts on roots only; a child shares the fate of its root.
        if (!obj || obj->transform().Parent() || obj->KeptAcrossLoads()) continue;
        Engine::DestroyImmediate(obj);
    }
    // Set before the builder runs, so ActiveScene already gives the new name inside it.
    s.active = name;
    it->second();
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    EnsureSystem();
    S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Exists(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

void SceneManager::LoadScene(std::string_view name) {
    EnsureSystem();
    S().pending = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    EnsureSystem();
    auto op = std::make_shared<AsyncOperation>();
    op->m_scene = std::string(name);
    S().async = op;
    return op;
}

const std::string& SceneManager::ActiveScene() { return S().active; }

void SceneManager::ProcessPendingLoad() {
    SceneState& s = S();
    if (!s.pending.empty()) {
        const std::string name = std::move(s.pending);
        // Emptied before Replace, so a LoadScene made by the builder survives as the request for
        // the next call. A direct load also returns early, which holds a background load still for
        // that frame.
        s.pending.clear();
        Replace(name);
        return;
    }
    if (!s.async) return;
    AsyncOperation& op = *s.async;
    // Progress goes 0.3, 0.6, 0.9 over three calls; the fourth is the earliest that can activate.
    if (op.m_progress < 0.9f) {
        op.m_progress = std::min(0.9f, op.m_progress + kLoadProgressPerFrame);
        return;
    }
    if (!op.m_allowActivation) return;
    // op refers into the shared operation, so this copy keeps it alive if the caller dropped
    // theirs. The slot is cleared before Replace so that the builder can start another background
    // load.
    const std::shared_ptr<AsyncOperation> keep = s.async;
    s.async.reset();
    Replace(op.m_scene);
    op.m_progress = 1.0f;
    op.m_done = true;
}

void SceneManager::Reset() {
    SceneState& s = S();
    s.active.clear();
    s.pending.clear();
    s.async.reset();
}

}  // namespace wm

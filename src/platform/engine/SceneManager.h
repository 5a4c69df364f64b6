#pragma once
// Scenes by name ("Start", "Loading", "Wrackmoor"). A scene is a builder that makes
// its objects. Loading replaces the current scene at the end of the frame: every
// object not kept across loads is destroyed, then the builder runs. A background
// load reports progress over a few frames and holds at 0.9 until activation is allowed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace wm {

class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class SceneManager;
    std::string m_scene;
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    // Replaces the current scene at the end of this frame (or at once when no frame is running).
    static void LoadScene(std::string_view name);
    // Loads in the background; the operation stays valid until it is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const std::string& ActiveScene();
    // Runs a requested load now (the frame loop calls this at the end of each frame).
    static void ProcessPendingLoad();
    static void Reset();
};

}  // namespace wm

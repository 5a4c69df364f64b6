#pragma once
// The scene-object singleton kind: made on first access from the template
// "Prefab/Singleton/<ClassName>", kept across scene loads, and gone for good once
// the application has begun to quit (the accessor answers null from then on).
// A concrete class names itself: `static constexpr const char* kClassName = "SaveManager";`.

#include <mutex>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

namespace wm {

template <typename T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> lock(LockObject());
        if (isQuitting || Engine::IsQuitting()) return nullptr;
        if (!instance) {
            const std::string path = std::string("Prefab/Singleton/") + T::kClassName;
            GameObject* obj = Templates::Instantiate(path);
            if (!obj) {
                // A service template is just an object carrying the component.
                obj = GameObject::Create(T::kClassName);
                obj->AddComponent<T>();
            }
            instance = obj->GetComponent<T>();
            GameObject::DontDestroyOnLoad(obj);
        }
        return instance;
    }
    static bool IsQuitting() { return isQuitting; }
    // Tests start each case with a fresh process state.
    static void ResetForTests() {
        isQuitting = false;
        instance = nullptr;
    }

protected:
    void OnDisable() override {
        isQuitting = true;
        instance = nullptr;
    }

private:
    static std::mutex& LockObject() {
        static std::mutex m;
        return m;
    }
    static inline T* instance = nullptr;
    static inline bool isQuitting = false;
};

}  // namespace wm

#pragma once
// The plain singleton kind: a process-wide object made on first access.

#include <mutex>

namespace wm {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        // The lock is only for safety should a service ever be reached off the main thread.
        std::lock_guard<std::mutex> lock(LockObject());
        if (!instance) instance = new T();
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::mutex& LockObject() {
        static std::mutex m;
        return m;
    }
    static inline T* instance = nullptr;
};

}  // namespace wm

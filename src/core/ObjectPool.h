#pragma once
// Keeps scene objects for reuse so nothing is made or destroyed mid-run. Makes
// one batch up front and another whenever it runs dry; the last object handed
// back is the first handed out. The owner deactivates an object before pushing
// it and pushes each object once: the pool checks neither.

#include <functional>
#include <utility>
#include <vector>

namespace wm {

template <typename T>
class ObjectPool {
public:
    ObjectPool(int count_, std::function<T()> create_fn_)
        // A batch of zero would leave pop() with nothing to hand out.
        : count(count_ > 0 ? count_ : 1), create_fn(std::move(create_fn_)) {
        objects.reserve(static_cast<size_t>(count));
        allocate();
    }

    void allocate() { make(count); }

    // Makes objects until `total` have been made in all, so that a known peak (a stage's
    // living cap) never makes the pool grow mid-run.
    void Reserve(int total) {
        if (total > made) make(total - made);
    }

    T pop() {
        if (objects.empty()) allocate();
        T obj = std::move(objects.back());
        objects.pop_back();
        return obj;
    }

    void push(T obj) { objects.push_back(std::move(obj)); }

    // Forgets the idle objects without destroying them.
    void clear() { objects.clear(); }

    int IdleCount() const { return static_cast<int>(objects.size()); }
    int BatchSize() const { return count; }
    // Objects made so far, idle or handed out.
    int MadeCount() const { return made; }

private:
    void make(int n) {
        objects.reserve(objects.size() + static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) objects.push_back(create_fn());
        made += n;
    }

    int count;
    int made = 0;
    std::function<T()> create_fn;
    std::vector<T> objects;  // the stack of idle objects
};

}  // namespace wm

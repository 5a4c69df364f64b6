#pragma once
// Internal bookkeeping of the frame loop, shared by the engine's own .cpp files only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace wm {

class GameObject;
class Component;

struct RoutineSlot {
    Component* owner = nullptr;
    Routine::Handle handle;
    uint64_t id = 0;
    bool stopped = false;
    bool running = false;
};

struct InvokeSlot {
    Component* owner = nullptr;
    std::string name;
    double remaining = 0;
    float rate = 0;  // 0: once
    std::function<void()> call;
    uint64_t requestFrame = 0;
    bool cancelled = false;
};

struct DelayedDestroy {
    uint64_t objectId;
    double remaining;
};

struct SystemSlot {
    int id;
    EnginePhase phase;
    std::function<void(float)> run;
};

// Component::RunningBits per entry of the component list, with one bit set per entry and
// flag, so a frame pass finds the few components with work without looking at the rest.
class RunningFlags {
public:
    static constexpr int kFlags = 4;

    uint8_t Get(size_t slot) const { return m_bytes[slot]; }
    size_t Size() const { return m_bytes.size(); }
    void Set(size_t slot, uint8_t bits) {
        m_bytes[slot] = bits;
        const uint64_t bit = uint64_t{1} << (slot & 63);
        for (int f = 0; f < kFlags; ++f) {
            uint64_t& word = m_sets[f][slot >> 6];
            word = (bits >> f) & 1 ? word | bit : word & ~bit;
        }
    }
    void PushBack() { Resize(m_bytes.size() + 1); }
    // New entries are 0.
    void Resize(size_t n) {
        m_bytes.resize(n, 0);
        for (auto& set : m_sets) set.resize((n + 63) / 64, 0);
        // Bits past the end of a shrunk list must not linger for the next growth.
        if (n & 63)
            for (auto& set : m_sets) set.back() &= (uint64_t{1} << (n & 63)) - 1;
    }
    // The first entry at or after `from`, below `end`, whose flag number `flag` is set; `end` if none.
    size_t Next(int flag, size_t from, size_t end) const {
        const std::vector<uint64_t>& set = m_sets[flag];
        for (size_t w = from >> 6; w < set.size() && (w << 6) < end; ++w) {
            uint64_t word = set[w];
            if (w == from >> 6) word &= ~uint64_t{0} << (from & 63);
            if (word) {
                const size_t i = (w << 6) + static_cast<size_t>(__builtin_ctzll(word));
                return i < end ? i : end;
            }
        }
        return end;
    }

private:
    std::vector<uint8_t> m_bytes;
    std::array<std::vector<uint64_t>, kFlags> m_sets;
};

struct EngineState {
    std::vector<GameObject*> objects;  // creation order; nulls compacted at frame end
    std::unordered_map<uint64_t, GameObject*> byId;
    std::vector<Component*> components;  // creation order
    RunningFlags running;                // per entry of `components`
    std::vector<Component*> startQueue;
    std::vector<RoutineSlot> routines;
    std::vector<InvokeSlot> invokes;
    std::vector<DelayedDestroy> delayedDestroys;
    // Ids, not pointers: a scene load may free a marked object before the frame's destroy pass.
    std::vector<uint64_t> pendingDestroys;
    // Objects that lost a component while living on, so the sweep need not visit every object.
    std::vector<uint64_t> lostComponents;
    std::vector<SystemSlot> systems;
    uint64_t nextObjectId = 1;
    uint64_t nextComponentId = 1;
    uint64_t nextRoutineId = 1;
    int nextSystemId = 1;
    int componentPasses = 0;  // frame-loop passes over `components` under way
    double fixedAccumulator = 0;
    bool quitting = false;
    bool inCallPhase = false;
    bool objectsDirty = false;
    bool componentsDirty = false;
};

EngineState& Eng();

void RunStartQueue();
// After the component list was compacted: slots and running flags follow it.
void ReindexComponents();
// After the object list was compacted: each object's slot follows it.
void ReindexObjects();
void DestroyObjectNow(GameObject* obj);
void FreeDestroyedComponents(GameObject* obj);
void StopRoutinesOf(Component* owner);
void CancelInvokesOf(Component* owner);

}  // namespace wm

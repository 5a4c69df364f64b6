#pragma once
// Internal bookkeeping of the frame loop, shared by the engine's own .cpp files only.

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

struct EngineState {
    std::vector<GameObject*> objects;  // creation order; nulls compacted at frame end
    std::unordered_map<uint64_t, GameObject*> byId;
    std::vector<Component*> components;  // creation order
    std::vector<uint8_t> running;        // per entry of `components`: Component::RunningBits
    std::vector<Component*> startQueue;
    std::vector<RoutineSlot> routines;
    std::vector<InvokeSlot> invokes;
    std::vector<DelayedDestroy> delayedDestroys;
    // Ids, not pointers: a scene load may free a marked object before the frame's destroy pass.
    std::vector<uint64_t> pendingDestroys;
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
void DestroyObjectNow(GameObject* obj);
void FreeDestroyedComponents(GameObject* obj);
void StopRoutinesOf(Component* owner);
void CancelInvokesOf(Component* owner);

}  // namespace wm

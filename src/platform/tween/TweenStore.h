#pragma once
// Inside of the tween module: slot storage shared by TweenManager.cpp, Tween.cpp
// and TweenTimeline.cpp. Not for use outside src/platform/tween/.

#include <cstdint>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace wm::tween {

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

enum class Kind : uint8_t { Float, Vec2, Vec3, Color, Quat, Punch, Sequence };

using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>, std::function<void(Vec3)>,
                            std::function<void(Color)>, std::function<void(Quat)>>;
using Getter = std::variant<std::monostate, std::function<float()>, std::function<Vec2()>, std::function<Vec3()>,
                            std::function<Color()>, std::function<Quat()>>;

struct Value4 {
    float v[4] = {0, 0, 0, 0};
};

struct SequenceItem {
    float start = 0;
    uint32_t slot = kNoSlot;  // kNoSlot: a callback
    std::function<void()> callback;
    bool done = false;  // reached its end in the current pass
};

struct Slot {
    uint32_t generation = 0;
    bool inUse = false;
    bool alive = false;
    bool paused = false;
    bool realTime = false;
    bool startKnown = false;  // start value taken (tweens) / timeline begun (sequences)
    bool updating = false;
    bool stepped = false;  // has had an update of its own
    bool completeRequested = false;
    bool completing = false;
    Kind kind = Kind::Float;
    Ease ease = Ease::Default;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    const void* target = nullptr;
    uint64_t linkId = 0;  // GameObject whose destruction kills the tween; 0: none
    uint32_t parent = kNoSlot;
    Value4 from, to;
    int swings = 2;
    float elasticity = 1;
    Setter setter;
    Getter getter;
    std::function<void()> onComplete;
    // Sequences only.
    std::vector<SequenceItem> items;
    float lastStart = 0;
    int cycle = 0;
    float head = 0;
};

struct Store {
    std::deque<Slot> slots;  // a deque: slots stay put while callbacks make new tweens
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;  // top-level tweens in creation order
    bool inUpdate = false;
};

Store& GetStore();
// The live slot of a handle, or null.
Slot* Resolve(uint32_t slot, uint32_t generation);
uint32_t Allocate(Kind kind);
// True when the tween was linked to an object that no longer exists.
bool LinkGone(const Slot& s);

// Timeline (TweenTimeline.cpp).
void Step(uint32_t index, float dt);
void CompleteNow(uint32_t index);
float Span(const Slot& s);

}  // namespace wm::tween

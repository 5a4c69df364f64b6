/*
 * Owns the pool of tween slots and drives it once per frame. The factories take a slot through
 * Allocate, which also lists it in the store's active list, and return a handle holding its index
 * and generation. Update steps the live top-level tweens, then sweeps the list and releases the
 * dead ones; sequences carry their children along. Killing only clears alive, so indices and slots
 * stay valid while callbacks run, and slots are recycled just in that sweep and in Reset.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenStore.h"

namespace wm {
namespace tween {

// Built on first use, so a tween made during static initialisation finds a ready store.
Store& GetStore() {
    static Store store;
    return store;
}

// Gives null for a default handle (generation 0), an index outside the pool, and a slot that was
// released or reused: a handle with generation 2 no longer fits once the slot is at 3. A killed
// slot still resolves until it is released, so callers that care must test alive too.
Slot* Resolve(uint32_t slot, uint32_t generation) {
    Store& st = GetStore();
    if (generation == 0 || slot >= st.slots.size()) return nullptr;
    Slot& s = st.slots[slot];
    return s.inUse && s.generation == generation ? &s : nullptr;
}

bool LinkGone(const Slot& s) {
    if (s.linkId != 0) {
        const GameObject* obj = GameObject::FromId(s.linkId);
        // An object can still be found by id while already marked destroyed, so both cases count
        // as gone.
        if (!obj || obj->IsDestroyed()) return true;
    }
    if (s.kind != Kind::Sequence) return false;
    // A sequence whose animated object is gone goes with it: its callbacks belong to that object too.
    const Store& st = GetStore();
    return std::any_of(s.items.begin(), s.items.end(), [&](const SequenceItem& item) {
        return item.slot != kNoSlot && LinkGone(st.slots[item.slot]);
    });
}

uint32_t Allocate(Kind kind) {
    // The first tween ever made hooks Update into the engine, so no separate setup call is needed.
    TweenManager::InstallEngineSystem();
    Store& st = GetStore();
    uint32_t index;
    if (!st.freeSlots.empty()) {
        index = st.freeSlots.back();
        st.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(st.slots.size());
        st.slots.emplace_back();
    }
    Slot& s = st.slots[index];
    // Saved before the slot is overwritten below; raising it is what makes handles to the slot's
    // previous tween stale.
    const uint32_t generation = s.generation + 1;
    std::vector<SequenceItem> items = std::move(s.items);  // keep its capacity
    items.clear();
    s = Slot{};
    s.items = std::move(items);
    // On overflow the generation skips 0, which Resolve treats as never live.
    s.generation = generation == 0 ? 1 : generation;
    s.inUse = true;
    s.alive = true;
    s.kind = kind;
    st.active.push_back(index);
    return index;
}

namespace {

// Frees a slot and, for a sequence, its children. The active list is not touched, so the caller
// has to drop the entry.
void Release(uint32_t index) {
    Store& st = GetStore();
    Slot& s = st.slots[index];
    // Makes a second release harmless; otherwise the index would enter the free list twice and two
    // tweens would share one slot.
    if (!s.inUse) return;
    for (const SequenceItem& item : s.items) {
        if (item.slot != kNoSlot) Release(item.slot);
    }
    s.items.clear();
    // Dropping the callbacks now frees what they captured, instead of holding it until the slot is
    // reused.
    s.setter = std::monostate{};
    s.getter = std::monostate{};
    s.onComplete = nullptr;
    s.inUse = false;
    s.alive = false;
    st.freeSlots.push_back(index);
}

// A sequence also matches through its children, so killing by the target of one child takes the
// whole sequence.
bool Matches(const Slot& s, const void* target) {
    if (s.target == target) return true;
    if (s.kind != Kind::Sequence) return false;
    const Store& st = GetStore();
    return std::any_of(s.items.begin(), s.items.end(), [&](const SequenceItem& item) {
        return item.slot != kNoSlot && st.slots[item.slot].target == target;
    });
}

// Children are left out because their sequence drives them, even while they are still in the
// active list.
bool IsTopLevelLive(const Slot& s) { return s.inUse && s.alive && s.parent == kNoSlot; }

template <typename T>
Value4 Pack(const T& v) {
    Value4 out;
    if constexpr (std::is_same_v<T, float>) {
        out.v[0] = v;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        out.v[0] = v.x, out.v[1] = v.y;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        out.v[0] = v.x, out.v[1] = v.y, out.v[2] = v.z;
    } else if constexpr (std::is_same_v<T, Color>) {
        out.v[0] = v.r, out.v[1] = v.g, out.v[2] = v.b, out.v[3] = v.a;
    } else {
        // Quat is the one type left, as To and FromTo are offered for five types.
        out.v[0] = v.x, out.v[1] = v.y, out.v[2] = v.z, out.v[3] = v.w;
    }
    return out;
}

template <typename T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, float>) return Kind::Float;
    else if constexpr (std::is_same_v<T, Vec2>) return Kind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>) return Kind::Vec3;
    else if constexpr (std::is_same_v<T, Color>) return Kind::Color;
    else return Kind::Quat;
}

template <typename T>
uint32_t MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    const uint32_t index = Allocate(KindOf<T>());
    Slot& s = GetStore().slots[index];
    s.duration = std::max(0.0f, duration);
    s.to = Pack(end);
    s.setter = std::move(setter);
    if (getter) {
        // Kept for later, not called here: the start value is read when the tween starts.
        s.getter = std::move(getter);
    } else {
        // Without a getter the tween has nothing to start from but its end.
        s.from = s.to;
        s.startKnown = true;
    }
    return index;
}

// Both ends are fixed at creation, so no getter is stored and the start is known at once.
template <typename T>
uint32_t MakeFromTo(T start, T end, float duration, std::function<void(T)> setter) {
    const uint32_t index = Allocate(KindOf<T>());
    Slot& s = GetStore().slots[index];
    s.duration = std::max(0.0f, duration);
    s.from = Pack(start);
    s.to = Pack(end);
    s.startKnown = true;
    s.setter = std::move(setter);
    return index;
}

}  // namespace
}  // namespace tween

using namespace tween;

Tween TweenManager::Handle(uint32_t index) { return Tween(index, GetStore().slots[index].generation); }

void TweenManager::Update(float gameDelta, float realDelta) {
    Store& st = GetStore();
    // A callback that calls Update itself gets nothing done, so no tween is stepped twice by
    // nesting.
    if (st.inUpdate) return;
    st.inUpdate = true;
    gameDelta = std::max(0.0f, gameDelta);
    realDelta = std::max(0.0f, realDelta);
    // Tweens made by callbacks during this update start on the next one.
    const size_t count = st.active.size();
    // Goes by index, since callbacks may add to the list and move its storage.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = st.active[i];
        const Slot& s = st.slots[index];
        if (!IsTopLevelLive(s)) continue;
        // Tested before the pause flag, so a paused tween of a destroyed object is dropped as
        // well, and before Step, so its setter is not run.
        if (LinkGone(s)) {
            st.slots[index].alive = false;
            continue;
        }
        if (s.paused) continue;
        Step(index, s.realTime ? realDelta : gameDelta);
    }
    st.inUpdate = false;

    // Closes the gaps in place and keeps the order: with 5 dead, the list 3, 5, 7 becomes 3, 7.
    size_t keep = 0;
    for (size_t i = 0; i < st.active.size(); ++i) {
        const uint32_t index = st.active[i];
        Slot& s = st.slots[index];
        // Must come before the alive test: a killed child still has its index in the sequence's
        // items, so freeing it here could give the slot to another tween. Release leaves parent
        // set, so this also skips a child whose sequence was freed earlier in this pass.
        if (s.parent != kNoSlot) continue;  // now owned by a sequence
        if (!s.alive) {
            Release(index);
            continue;
        }
        st.active[keep++] = index;
    }
    st.active.resize(keep);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Handle(MakeTo<float>(std::move(getter), std::move(setter), end, duration));
}
Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return Handle(MakeTo<Vec2>(std::move(getter), std::move(setter), end, duration));
}
Tween TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return Handle(MakeTo<Vec3>(std::move(getter), std::move(setter), end, duration));
}
Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Handle(MakeTo<Color>(std::move(getter), std::move(setter), end, duration));
}
Tween TweenManager::To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration) {
    return Handle(MakeTo<Quat>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::FromTo(float start, float end, float duration, std::function<void(float)> setter) {
    return Handle(MakeFromTo<float>(start, end, duration, std::move(setter)));
}
Tween TweenManager::FromTo(Vec2 start, Vec2 end, float duration, std::function<void(Vec2)> setter) {
    return Handle(MakeFromTo<Vec2>(start, end, duration, std::move(setter)));
}
Tween TweenManager::FromTo(Vec3 start, Vec3 end, float duration, std::function<void(Vec3)> setter) {
    return Handle(MakeFromTo<Vec3>(start, end, duration, std::move(setter)));
}
Tween TweenManager::FromTo(Color start, Color end, float duration, std::function<void(Color)> setter) {
    return Handle(MakeFromTo<Color>(start, end, duration, std::move(setter)));
}
Tween TweenManager::FromTo(Quat start, Quat end, float duration, std::function<void(Quat)> setter) {
    return Handle(MakeFromTo<Quat>(start, end, duration, std::move(setter)));
}

Tween TweenManager::Punch(const void* target, std::function<void(Vec3)> setter, Vec3 base, Vec3 punch,
                          float duration, int vibrato, float elasticity) {
    const uint32_t index = Allocate(Kind::Punch);
    Slot& s = GetStore().slots[index];
    s.target = target;
    s.duration = std::max(0.0f, duration);
    s.from = Pack(base);
    // For a punch, this holds the swing's offset from the base, not an end value.
    s.to = Pack(punch);
    s.startKnown = true;
    s.ease = Ease::Linear;
    // The vibrato is a rate per second, cut to a whole number and at least 2: 10 over 0.5 seconds
    // gives 5 swings, over 0.1 seconds 2.
    s.swings = std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * s.duration));
    s.elasticity = Clamp01(elasticity);
    s.setter = std::move(setter);
    return Handle(index);
}

Sequence TweenManager::MakeSequence() {
    const uint32_t index = Allocate(Kind::Sequence);
    return Sequence(index, GetStore().slots[index].generation);
}

// Returns how many top-level tweens were hit; a sequence counts as one however many children
// match.
int TweenManager::Kill(const void* target, bool complete) {
    Store& st = GetStore();
    int killed = 0;
    // Completing can run callbacks that make new tweens, even on the same target; fixing the count
    // first spares those.
    const size_t count = st.active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = st.active[i];
        Slot& s = st.slots[index];
        if (!IsTopLevelLive(s) || !Matches(s, target)) continue;
        ++killed;
        if (complete) {
            CompleteNow(index);
        } else {
            s.alive = false;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    Store& st = GetStore();
    // As in Kill, tweens made by completion callbacks survive this call.
    const size_t count = st.active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = st.active[i];
        Slot& s = st.slots[index];
        if (!IsTopLevelLive(s)) continue;
        if (complete) {
            CompleteNow(index);
        } else {
            s.alive = false;
        }
    }
}

// Paused tweens count; killed ones do not, even before the sweep has removed them.
bool TweenManager::IsTweening(const void* target) {
    const Store& st = GetStore();
    return std::any_of(st.active.begin(), st.active.end(), [&](uint32_t index) {
        const Slot& s = st.slots[index];
        return IsTopLevelLive(s) && Matches(s, target);
    });
}

int TweenManager::ActiveCount() {
    const Store& st = GetStore();
    return static_cast<int>(std::count_if(st.active.begin(), st.active.end(),
                                          [&](uint32_t index) { return IsTopLevelLive(st.slots[index]); }));
}

void TweenManager::InstallEngineSystem() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The engine passes just the scaled time, so the unscaled time is fetched on each run for
    // tweens that use real time.
    Engine::AddSystem(EnginePhase::AfterLateUpdate,
                      [](float gameDelta) { Update(gameDelta, Time::UnscaledDeltaTime()); });
}

size_t TweenManager::SlotCount() { return GetStore().slots.size(); }

// Grows the pool ahead of need. From 2 slots to 5, fresh holds 4, 3, 2; Allocate takes from the
// back, so released slots go first, then 2, 3, 4.
void TweenManager::Reserve(size_t slots) {
    Store& st = GetStore();
    const size_t made = st.slots.size();
    if (slots <= made) return;
    std::vector<uint32_t> fresh;
    fresh.reserve(slots - made);
    for (size_t i = slots; i-- > made;) {
        st.slots.emplace_back();
        fresh.push_back(static_cast<uint32_t>(i));
    }
    // Under the released slots, the lowest on top: the order new slots were made in.
    st.freeSlots.insert(st.freeSlots.begin(), fresh.begin(), fresh.end());
    st.active.reserve(slots);
}

// Releases top-level slots, which takes their children along. The slots stay in the pool with
// their generations, so old handles remain stale when the slots are used again.
void TweenManager::Reset() {
    Store& st = GetStore();
    for (size_t i = 0; i < st.slots.size(); ++i) {
        if (st.slots[i].inUse && st.slots[i].parent == kNoSlot) Release(static_cast<uint32_t>(i));
    }
    st.active.clear();
    st.inUpdate = false;
}

}  // namespace wm

/*
 * Implements the handle side of tweens: each call resolves slot and generation to a Slot in the
 * shared store and reads or changes it there, or does nothing when the handle is stale. Sequence
 * methods build a timeline by adding items to the sequence's slot, with duration as the end of the
 * timeline so far and lastStart as the place where Join puts its tween. Adopt hands a tween over
 * to a sequence, after which the two are released together. Killing only marks a slot;
 * TweenManager::Update frees it later.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenStore.h"

namespace wm {

using namespace tween;

namespace {

// A child of a sequence lives as long as the sequence does, unless killed itself.
bool Live(const Slot* s) {
    if (!s || !s->alive) return false;
    if (s->parent == kNoSlot) return true;
    // One step up is enough, because Adopt refuses sequences as children.
    return GetStore().slots[s->parent].alive;
}

}  // namespace

bool Tween::IsActive() const { return Live(Resolve(m_slot, m_generation)); }

bool Tween::IsPlaying() const {
    const Slot* s = Resolve(m_slot, m_generation);
    return Live(s) && !s->paused;
}

float Tween::Duration() const {
    const Slot* s = Resolve(m_slot, m_generation);
    return s ? s->duration : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (Slot* s = Resolve(m_slot, m_generation)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Slot* s = Resolve(m_slot, m_generation)) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Slot* s = Resolve(m_slot, m_generation)) {
        // Any negative count becomes -1 (forever) and 0 becomes 1; 5 stays 5.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (Slot* s = Resolve(m_slot, m_generation)) s->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (Slot* s = Resolve(m_slot, m_generation)) s->target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
    if (Slot* s = Resolve(m_slot, m_generation)) s->onComplete = std::move(onComplete);
    return *this;
}

Tween& Tween::SetLink(const GameObject* object) {
    // The id is kept instead of the pointer, so the link can still be looked up after the object
    // is gone. 0 means no link, so passing null removes one.
    if (Slot* s = Resolve(m_slot, m_generation)) s->linkId = object ? object->Id() : 0;
    return *this;
}

void Tween::Pause() {
    if (Slot* s = Resolve(m_slot, m_generation)) s->paused = true;
}

void Tween::Play() {
    if (Slot* s = Resolve(m_slot, m_generation)) s->paused = false;
}

void Tween::Kill(bool complete) {
    Slot* s = Resolve(m_slot, m_generation);
    if (!Live(s)) return;
    if (complete) {
        CompleteNow(m_slot);
    } else {
        // The slot stays in use until the manager's next sweep, so a tween can be killed from
        // inside its own callback.
        s->alive = false;
    }
}

namespace {

// The sequence slot when it may still be built, else null with a warning.
Slot* Buildable(uint32_t slot, uint32_t generation) {
    // A stale or killed sequence gives null without a log line; a started one, marked by
    // startKnown, logs.
    Slot* s = Resolve(slot, generation);
    if (!s || !s->alive) return nullptr;
    if (s->startKnown) {
        Log::Warning("Tween sequence: cannot add to a sequence that has started");
        return nullptr;
    }
    return s;
}

// Makes the tween a child of the sequence, or logs and changes nothing. A refused tween that is
// live goes on running by itself.
bool Adopt(Slot& seq, uint32_t seqIndex, uint32_t childSlot, uint32_t childGeneration, float start) {
    Slot* child = Resolve(childSlot, childGeneration);
    if (!child || !child->alive || childSlot == seqIndex) {
        Log::Warning("Tween sequence: the tween to add is not live");
        return false;
    }
    if (child->kind == Kind::Sequence || child->parent != kNoSlot || child->stepped) {
        Log::Warning("Tween sequence: only a fresh, unsequenced tween can be added");
        return false;
    }
    // From here on the manager no longer steps the child as a top-level tween.
    child->parent = seqIndex;
    SequenceItem item;
    item.start = start;
    item.slot = childSlot;
    seq.items.push_back(std::move(item));
    // The child's span is taken as it is now, so set its delay and loops before adding it. A child
    // starting at 1 with a span of 2 stretches a timeline of 2 to 3.
    seq.duration = std::max(seq.duration, start + Span(*child));
    return true;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (Slot* s = Buildable(m_slot, m_generation)) {
        const float start = s->duration;
        // With children spanning 1, 2 and 1 seconds, Append, Join, Append gives starts 0, 0 and 2.
        // A refused tween leaves lastStart alone.
        if (Adopt(*s, m_slot, tween.m_slot, tween.m_generation, start)) s->lastStart = start;
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Slot* s = Buildable(m_slot, m_generation)) {
        Adopt(*s, m_slot, tween.m_slot, tween.m_generation, s->lastStart);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (Slot* s = Buildable(m_slot, m_generation)) {
        // lastStart is not moved, so a later Join still lines up with the last Append.
        Adopt(*s, m_slot, tween.m_slot, tween.m_generation, std::max(0.0f, atSeconds));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Slot* s = Buildable(m_slot, m_generation)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Slot* s = Buildable(m_slot, m_generation)) {
        SequenceItem item;
        item.start = s->duration;
        item.callback = std::move(callback);
        s->items.push_back(std::move(item));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Slot* s = Buildable(m_slot, m_generation)) {
        SequenceItem item;
        item.start = std::max(0.0f, atSeconds);
        item.callback = std::move(callback);
        // A callback past the end stretches the timeline, so a following Append starts no earlier
        // than the callback.
        s->duration = std::max(s->duration, item.start);
        s->items.push_back(std::move(item));
    }
    return *this;
}

}  // namespace wm

// How a tween's time becomes values: loops, delays, sequences and completion.

#include <algorithm>
#include <cmath>

#include "platform/tween/TweenStore.h"

namespace wm::tween {
namespace {

Slot& At(uint32_t index) { return GetStore().slots[index]; }

float Mix(float a, float b, float p) { return a + (b - a) * p; }

// Decaying swings that start and end on zero; swings the other way are scaled by elasticity.
float PunchWave(float p, int swings, float elasticity) {
    // The sine crosses zero at each swing's end and the falling factor shrinks later swings. With
    // 2 swings, p = 0.25 gives 1 * 0.75 = 0.75, and p = 0.75 gives -0.25, or -0.125 at elasticity
    // 0.5.
    float w = std::sin(kPi * static_cast<float>(swings) * p) * (1.0f - p);
    if (w < 0.0f) w *= elasticity;
    return w;
}

// Reads the getter once, on first need; without a getter the `from` already in the slot stands.
// Later passes of a looping sequence reuse the value taken here.
void CaptureStart(Slot& s) {
    if (s.startKnown) return;
    s.startKnown = true;
    std::visit(
        [&](auto& get) {
            using G = std::decay_t<decltype(get)>;
            if constexpr (!std::is_same_v<G, std::monostate>) {
                if (!get) return;
                const auto v = get();
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    s.from.v[0] = v;
                } else if constexpr (std::is_same_v<V, Vec2>) {
                    s.from = Value4{{v.x, v.y, 0, 0}};
                } else if constexpr (std::is_same_v<V, Vec3>) {
                    s.from = Value4{{v.x, v.y, v.z, 0}};
                } else if constexpr (std::is_same_v<V, Color>) {
                    s.from = Value4{{v.r, v.g, v.b, v.a}};
                } else {
                    s.from = Value4{{v.x, v.y, v.z, v.w}};
                }
            }
        },
        s.getter);
}

// Sets the value at eased progress p.
void Apply(Slot& s, float p) {
    // Never write through a setter into an object that is gone.
    if (LinkGone(s)) {
        // Only the flag is cleared and onComplete stays unrun, so callers test `alive` again after
        // applying a value and before finishing.
        s.alive = false;
        return;
    }
    const float* a = s.from.v;
    const float* b = s.to.v;
    switch (s.kind) {
        case Kind::Float:
            // get_if gives null when the variant holds another type, and *f is false for an empty
            // function; either way nothing is written. Mix does not clamp, so an eased p of 1.1
            // from 0 to 10 writes 11.
            if (auto* f = std::get_if<std::function<void(float)>>(&s.setter); f && *f) (*f)(Mix(a[0], b[0], p));
            break;
        case Kind::Vec2:
            if (auto* f = std::get_if<std::function<void(Vec2)>>(&s.setter); f && *f) {
                (*f)(Vec2{Mix(a[0], b[0], p), Mix(a[1], b[1], p)});
            }
            break;
        case Kind::Vec3:
            if (auto* f = std::get_if<std::function<void(Vec3)>>(&s.setter); f && *f) {
                (*f)(Vec3{Mix(a[0], b[0], p), Mix(a[1], b[1], p), Mix(a[2], b[2], p)});
            }
            break;
        case Kind::Punch:
            if (auto* f = std::get_if<std::function<void(Vec3)>>(&s.setter); f && *f) {
                // For a punch `to` is an offset from `from`, not an end value, so a wave of zero
                // lands on `from`.
                const float w = PunchWave(p, s.swings, s.elasticity);
                (*f)(Vec3{a[0] + b[0] * w, a[1] + b[1] * w, a[2] + b[2] * w});
            }
            break;
        case Kind::Color:
            if (auto* f = std::get_if<std::function<void(Color)>>(&s.setter); f && *f) {
                (*f)(Color{Mix(a[0], b[0], p), Mix(a[1], b[1], p), Mix(a[2], b[2], p), Mix(a[3], b[3], p)});
            }
            break;
        case Kind::Quat:
            if (auto* f = std::get_if<std::function<void(Quat)>>(&s.setter); f && *f) {
                (*f)(Quat::SlerpUnclamped(Quat{a[0], a[1], a[2], a[3]}, Quat{b[0], b[1], b[2], b[3]}, p));
            }
            break;
        case Kind::Sequence:
            break;
    }
}

// A negative count loops without end at top level, but counts as one pass inside a sequence so
// that Span stays finite. Zero counts as one.
int LoopCount(const Slot& s, bool inSequence) {
    if (s.loops < 0) return inSequence ? 1 : -1;
    return std::max(1, s.loops);
}

// The time fraction a finished tween rests on.
float FinalFraction(const Slot& s, int loops) {
    // A yoyo of 2 loops goes out and back and rests on its start; one of 3 loops rests on its end.
    const bool backAtStart = s.loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
}

void ApplyFinal(Slot& s, int loops) { Apply(s, EvaluateEase(s.ease, FinalFraction(s, loops))); }

// Applies the value at `local` seconds past the delay. Returns true at or past the end.
bool ApplyAtLocal(Slot& s, float local, int loops) {
    // Testing the duration first keeps the divisions below away from zero, and means that even an
    // endless tween of zero length ends at once.
    if (s.duration <= 0.0f || (loops > 0 && local >= s.duration * static_cast<float>(loops))) {
        ApplyFinal(s, loops);
        return true;
    }
    // With a duration of 2, local 2.5 is cycle 1 and t = 0.25; a yoyo turns that into 0.75. The
    // flip comes before easing, so the way back retraces the same curve.
    const float cycle = std::floor(local / s.duration);
    float t = (local - cycle * s.duration) / s.duration;
    if (s.loopType == LoopType::Yoyo && static_cast<int64_t>(cycle) % 2 == 1) t = 1.0f - t;
    Apply(s, EvaluateEase(s.ease, t));
    return false;
}

void Finish(Slot& s) {
    // The slot is marked dead and the callback moved out before it runs, so a CompleteNow on this
    // tween from inside the callback returns at once.
    s.alive = false;
    std::function<void()> onComplete = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (onComplete) onComplete();
}

// ---- sequences ----

// A child placed at `local` seconds of its own span (delay included).
void ApplyChild(Slot& c, float local) {
    if (local < c.delay) {
        // Only a child already under way is wound back to its start.
        if (c.startKnown) Apply(c, EvaluateEase(c.ease, 0.0f));
        return;
    }
    // The start is taken when the timeline first passes the delay, so a child begins from whatever
    // earlier items have left in the value.
    CaptureStart(c);
    ApplyAtLocal(c, local - c.delay, LoopCount(c, true));
}

float ItemEnd(const SequenceItem& item) {
    return item.slot == kNoSlot ? item.start : item.start + Span(At(item.slot));
}

// A pending completion halts normal playback, leaving the rest to CompleteSequence. While that
// runs, `completing` keeps the request from stopping it.
bool Stopped(const Slot& seq) { return !seq.alive || (seq.completeRequested && !seq.completing); }

// Plays the timeline forward from p0 to p1, stopping at every item end between so
// that completions and callbacks happen in time order.
void Forward(uint32_t seqIndex, float p0, float p1) {
    Slot& seq = At(seqIndex);
    float cur = p0;
    for (;;) {
        // Picks the nearest unfinished end strictly after `cur`, or p1. Items ending at 0.3 and
        // 0.5 split a move from 0.2 to 0.6 into stops at 0.3, 0.5 and 0.6. The strict test makes
        // every round advance; with p0 equal to p1 there is a single round.
        float next = p1;
        for (const SequenceItem& item : seq.items) {
            if (item.done) continue;
            const float end = ItemEnd(item);
            if (end > cur && end < next) next = end;
        }
        for (size_t i = 0; i < seq.items.size(); ++i) {
            SequenceItem& item = seq.items[i];
            if (item.done || item.start > next) continue;
            if (item.slot == kNoSlot) {
                // Marked before the call: if the callback stops the sequence, a later Forward in
                // the same pass must not run it again.
                item.done = true;
                if (item.callback) item.callback();
                if (Stopped(seq)) return;
                continue;
            }
            Slot& child = At(item.slot);
            if (!child.alive) {
                item.done = true;
                continue;
            }
            if (next >= ItemEnd(item)) {
                // A long frame can jump over a whole child, so its start may not have been taken
                // yet.
                CaptureStart(child);
                ApplyFinal(child, LoopCount(child, true));
                item.done = true;
                if (!child.alive) continue;  // its object went away
                // Copied, not moved out as in Finish: the child stays alive and a looping sequence
                // calls this again on its next pass.
                std::function<void()> onComplete = child.onComplete;
                if (onComplete) onComplete();
                if (Stopped(seq)) return;
            } else {
                ApplyChild(child, next - item.start);
            }
        }
        cur = next;
        if (cur >= p1) return;
    }
}

// Plays the timeline back from p0 down to p1: values only, latest items first.
void Backward(uint32_t seqIndex, float p0, float p1) {
    Slot& seq = At(seqIndex);
    // Where two children drive the same value, going from last to first lets the earlier one write
    // last. The done flags are not touched and no callback runs.
    for (size_t i = seq.items.size(); i-- > 0;) {
        const SequenceItem& item = seq.items[i];
        if (item.slot == kNoSlot) continue;
        Slot& child = At(item.slot);
        if (!child.alive || !child.startKnown) continue;
        // Leaves out items that lie wholly outside the stretch from p1 to p0. An item that starts
        // inside it is clamped to local 0, which shows its start value.
        if (item.start > p0 || ItemEnd(item) < p1) continue;
        ApplyChild(child, std::clamp(p1 - item.start, 0.0f, Span(child)));
    }
}

bool BackwardPass(const Slot& seq, int cycle) { return seq.loopType == LoopType::Yoyo && cycle % 2 == 1; }

// Needs `cycle` already raised, since it decides the direction and which end `head` starts from.
// Clearing the done flags lets children and callbacks play again.
void BeginPass(uint32_t seqIndex) {
    Slot& seq = At(seqIndex);
    for (SequenceItem& item : seq.items) item.done = false;
    const bool backward = BackwardPass(seq, seq.cycle);
    seq.head = backward ? seq.duration : 0.0f;
    if (!backward && seq.loopType == LoopType::Restart) {
        // A restart shows the opening state again: wind every child back, earliest last.
        for (size_t i = seq.items.size(); i-- > 0;) {
            const SequenceItem& item = seq.items[i];
            if (item.slot == kNoSlot) continue;
            Slot& child = At(item.slot);
            if (child.alive && child.startKnown) Apply(child, EvaluateEase(child.ease, 0.0f));
        }
    }
}

void BeginTimeline(Slot& seq) {
    seq.startKnown = true;
    seq.cycle = 0;
    // Taking the maximum only ever lengthens the timeline, so a longer duration already set is
    // kept.
    seq.head = 0;
    // Children may have been given delays or loops after they were added.
    for (const SequenceItem& item : seq.items) seq.duration = std::max(seq.duration, ItemEnd(item));
}

void CompleteSequence(uint32_t seqIndex) {
    Slot& seq = At(seqIndex);
    // Plays out just the pass in progress, from `head` to its end, and skips the loops that
    // remain; this lets an endless sequence complete too.
    seq.completeRequested = false;
    seq.completing = true;
    if (!seq.startKnown) BeginTimeline(seq);
    if (BackwardPass(seq, seq.cycle)) {
        Backward(seqIndex, seq.head, 0.0f);
    } else {
        Forward(seqIndex, seq.head, seq.duration);
    }
    seq.completing = false;
    if (seq.alive) Finish(seq);
}

void StepSequence(uint32_t seqIndex, float dt) {
    Slot& seq = At(seqIndex);
    seq.elapsed += dt;
    if (seq.elapsed < seq.delay) return;
    if (!seq.startKnown) BeginTimeline(seq);
    const float length = seq.duration;
    const int loops = LoopCount(seq, false);
    // An empty timeline plays its items once and ends whatever its loop count, which also avoids
    // dividing by zero below. If a callback asked for completion, Step carries it out instead.
    if (length <= 0.0f) {
        Forward(seqIndex, 0.0f, 0.0f);
        if (seq.alive && !seq.completeRequested) Finish(seq);
        return;
    }
    const float local = seq.elapsed - seq.delay;
    const int64_t targetCycle = static_cast<int64_t>(std::floor(local / length));
    // Each pass the frame crossed is played to its end, so a long frame drops no callbacks. With
    // length 2 and local 5, cycles 0 and 1 play out and cycle 2 stops at pos 1.
    while (seq.cycle < targetCycle) {
        if (BackwardPass(seq, seq.cycle)) {
            Backward(seqIndex, seq.head, 0.0f);
        } else {
            Forward(seqIndex, seq.head, length);
        }
        if (Stopped(seq)) return;
        // Checked before moving on, so with 3 loops the sequence finishes after cycle 2 and cycle
        // 3 never begins.
        if (loops > 0 && seq.cycle + 1 >= loops) {
            Finish(seq);
            return;
        }
        ++seq.cycle;
        BeginPass(seqIndex);
    }
    const float pos = local - static_cast<float>(targetCycle) * length;
    if (BackwardPass(seq, seq.cycle)) {
        // A backward pass measures from the far end: 0.5 into a pass of length 2 is position 1.5.
        Backward(seqIndex, seq.head, length - pos);
        seq.head = length - pos;
    } else {
        Forward(seqIndex, seq.head, pos);
        seq.head = pos;
    }
}

void StepTween(uint32_t index, float dt) {
    Slot& s = At(index);
    s.elapsed += dt;
    if (s.elapsed < s.delay) return;
    CaptureStart(s);
    // The setter may have ended the tween or its linked object may be gone, hence the second look
    // at `alive`.
    if (ApplyAtLocal(s, s.elapsed - s.delay, LoopCount(s, false)) && s.alive) Finish(s);
}

}  // namespace

float Span(const Slot& s) {
    if (s.kind == Kind::Sequence) return s.delay + s.duration;
    // The delay counts once and the loops multiply only the duration: delay 0.5, duration 1 and 3
    // loops span 3.5.
    return s.delay + s.duration * static_cast<float>(LoopCount(s, true));
}

void Step(uint32_t index, float dt) {
    Slot& s = At(index);
    s.updating = true;
    s.stepped = true;
    if (s.kind == Kind::Sequence) {
        StepSequence(index, dt);
    } else {
        StepTween(index, dt);
    }
    // Must be cleared before CompleteNow, which would otherwise just record the request again.
    s.updating = false;
    if (s.alive && s.completeRequested) CompleteNow(index);
}

void CompleteNow(uint32_t index) {
    Slot& s = At(index);
    if (!s.alive || s.completing) return;
    if (s.updating) {
        // Asked from one of its own callbacks: finish once that callback returns.
        s.completeRequested = true;
        return;
    }
    if (s.kind == Kind::Sequence) {
        CompleteSequence(index);
        return;
    }
    s.completing = true;
    // A tween completed before it started still needs its start value, because an even yoyo rests
    // there.
    CaptureStart(s);
    ApplyFinal(s, LoopCount(s, s.parent != kNoSlot));
    s.completing = false;
    if (s.alive) Finish(s);
}

}  // namespace wm::tween

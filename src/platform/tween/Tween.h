#pragma once
// Tweens: values eased over time through setter callbacks, owned and updated by
// TweenManager. A Tween is a small handle (slot + generation); it goes stale,
// harmlessly, once its tween finishes or is killed, and every call on a stale
// handle does nothing.
//
// Timing rules:
//   - Nothing is applied inside the call that makes a tween; the first value is
//     set on the next TweenManager::Update, and a 0-second tween completes there.
//   - A finished tween rests on its end value (a yoyo with an even loop count: on
//     its start).
//   - Kill() drops a tween without callbacks; Kill(true)/Complete() sets its final
//     value and runs OnComplete (a sequence runs what is left of it first).

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace wm {

class GameObject;

enum class LoopType : uint8_t {
    Restart,  // every loop runs start -> end
    Yoyo,     // odd loops run back end -> start
};

class Tween {
public:
    Tween() = default;

    // Still running (waiting out its delay counts, paused counts).
    bool IsActive() const;
    bool IsPlaying() const;
    // Length of one loop in seconds (a sequence: its whole timeline), 0 when stale.
    float Duration() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: -1 = forever, 0 or 1 = once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, running while the game-time scale is 0.
    Tween& SetUpdate(bool realTime);
    // Key for TweenManager::Kill/Complete/IsTweening by target.
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> onComplete);
    // Ties the tween to a scene object: once that object is destroyed the tween is
    // killed without writing a value or running callbacks; a sequence holding it dies too.
    Tween& SetLink(const GameObject* object);

    void Pause();
    void Play();
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t slot, uint32_t generation) : m_slot(slot), m_generation(generation) {}
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;  // 0 is never live
};

// A timeline of tweens and callbacks. Build it before its first update; it then
// locks. Callbacks at the same time run in the order they were added; a tween
// ending at a callback's time completes before it when added before it.
// On a yoyo loop's backward pass the tweens run back and callbacks stay silent.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same start as the previous Append/Join.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace wm

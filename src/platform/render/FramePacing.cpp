/*
 * Holds a process-wide frame cap flag and tells one listener when its value really changes.
 */
#include "platform/render/FramePacing.h"

#include <utility>

namespace wm {
namespace {

struct PacingState {
    bool capped = false;
    std::function<void(bool)> listener;
};

PacingState& S() {
    static PacingState state;
    return state;
}

}  // namespace

bool FramePacing::Capped() { return S().capped; }

void FramePacing::SetCapped(bool capped) {
    PacingState& s = S();
    if (s.capped == capped) return;
    // Stored first, so a listener calling Capped() already sees the new value.
    s.capped = capped;
    if (s.listener) s.listener(capped);
}

void FramePacing::SetListener(std::function<void(bool)> listener) { S().listener = std::move(listener); }

}  // namespace wm

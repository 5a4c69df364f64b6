/*
 * Compares the pointer's x on release with its x on press and moves currentIndex by at most one.
 */
#include "ui/common/SlidePanel.h"

namespace wm {

void SlidePanel::Init(IndexCallBack indexCallback, int index) {
    callback = std::move(indexCallback);
    currentIndex = index;
}

void SlidePanel::OnPointerDown(const PointerEventData& e) { startPointX = e.position.x; }

void SlidePanel::OnPointerUp(const PointerEventData& e) {
    endPointX = e.position.x;
    const float d = endPointX - startPointX;
    if (d >= offsetX) --currentIndex;
    else if (d < -offsetX) ++currentIndex;
    // Runs on every release, even when the index stayed the same, and the index is passed on
    // without limits.
    if (callback) callback(currentIndex);
}

}  // namespace wm

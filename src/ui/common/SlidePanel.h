#pragma once
// A swipe area that pages an index: a swipe to the right of at least `offsetX` pixels
// goes one back, one to the left as far goes one on; the callback hears the new index.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/widgets/PointerEvents.h"

namespace wm {

class SlidePanel : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using IndexCallBack = std::function<void(int)>;

    float startPointX = 0;
    float endPointX = 0;
    float offsetX = 200;
    int currentIndex = 0;
    IndexCallBack callback;

    void Init(IndexCallBack indexCallback, int index);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};

}  // namespace wm

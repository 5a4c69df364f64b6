#pragma once
// What every popup body does when it is opened with a request.

#include "core/EventPayloads.h"

namespace wm {

class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void SetContent(const PopupData& data) = 0;
};

}  // namespace wm

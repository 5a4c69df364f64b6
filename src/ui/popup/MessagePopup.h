#pragma once
// The plain notice popup: a title and a text, both already localised by the sender.

#include "platform/engine/Component.h"
#include "ui/popup/IPopup.h"

namespace wm {

class Text;

class MessagePopup : public Component, public IPopup {
public:
    Text* titleText = nullptr;
    Text* discriptionText = nullptr;

    void SetContent(const PopupData& data) override;
};

}  // namespace wm

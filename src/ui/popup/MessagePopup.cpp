#include "ui/popup/MessagePopup.h"

#include "platform/widgets/Text.h"

namespace wm {

void MessagePopup::SetContent(const PopupData& data) {
    if (titleText) titleText->SetText(data.title);
    if (discriptionText) discriptionText->SetText(data.discription);
}

}  // namespace wm

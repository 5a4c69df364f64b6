#include "ui/tutorial/TutorialPanel.h"

namespace wm {

void TutorialPanel::TouchText() {
    // Copied: the callback may rewire this page.
    if (CallBack next = nextCallback) next();
}

void TutorialPanel::OnEnable() {
    if (CallBack open = openCallback) open();
}

void TutorialPanel::OnDisable() {
    if (CallBack close = closeCallback) close();
}

}  // namespace wm

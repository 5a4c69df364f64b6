/*
 * Runs the tutorial as a chain of pages whose taps switch pages and call the game's own screens
 * and events. A flow event shows the screen, OnShow clears the pages and calls Tutorial, and that
 * wires the callbacks and turns on the page in tutorialType. From there each tap handler decides
 * what follows. The static tutorialType carries the progress between showings, and the profile's
 * flag ends the whole sequence.
 */
#include "ui/tutorial/TutorialUI.h"

#include "core/EventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/tutorial/TutorialPanel.h"

namespace wm {
namespace {

constexpr EVENT_TYPE kEvents[] = {EVENT_TYPE::OUTGAME_INIT, EVENT_TYPE::INGAME_STAGEEND};

void Click() { UiSound::PlaySfx("Button_Click_Nor"); }

}  // namespace

void TutorialUI::OnAwake() {
    for (EVENT_TYPE type : kEvents) EventManager::on(type, OnEvent::Bind(this, &TutorialUI::OnFlowEvent));
}

// Unbinds with the same object and method pairs that OnAwake bound, over the same event list.
void TutorialUI::OnVirDestroy() {
    for (EVENT_TYPE type : kEvents) EventManager::off(type, OnEvent::Bind(this, &TutorialUI::OnFlowEvent));
}

void TutorialUI::OnFlowEvent(EVENT_TYPE type, Component*, const std::any&) {
    if (UserManager::IsTutorial() || GUIManager::IsGUIOn(kName)) return;
    // Only 0, 4 and 5 open the screen from an event; pages 1 to 3 are reached by taps from page 0.
    const bool menuStep = type == EVENT_TYPE::OUTGAME_INIT && (tutorialType == 0 || tutorialType == 5);
    const bool resultStep = type == EVENT_TYPE::INGAME_STAGEEND && tutorialType == 4;
    if (menuStep || resultStep) GUIManager::Show(kName);
}

void TutorialUI::OnShow() {
    GUIControl::OnShow();
    for (int i = 0; i < static_cast<int>(tutorials.size()); ++i) SetPage(i, false);
    Tutorial(tutorialType);
}

void TutorialUI::SetPage(int index, bool active) const {
    if (index < 0 || index >= static_cast<int>(tutorials.size()) || !tutorials[static_cast<size_t>(index)]) return;
    tutorials[static_cast<size_t>(index)]->gameObject()->SetActive(active);
}

// Wiring comes before the page is turned on, because OnEnable runs openCallback at that moment.
void TutorialUI::Tutorial(int type) {
    if (UserManager::IsTutorial()) return;
    Wire();
    SetPage(type, true);
}

// Assigns the callbacks anew on each call, replacing the old ones, so repeated showings don't
// stack up handlers. A page absent from the list is left unwired.
void TutorialUI::Wire() {
    const auto page = [this](int i) -> TutorialPanel* {
        return i < static_cast<int>(tutorials.size()) ? tutorials[static_cast<size_t>(i)] : nullptr;
    };
    if (TutorialPanel* p = page(0)) {
        p->Init([this] {
            Click();
            SetPage(0, false);
            SetPage(1, true);
            GUIManager::Show("MapSelect");
        });
    }
    if (TutorialPanel* p = page(1)) {
        p->Init([this] {
            // The run is started and its screen shown before page 2 comes up, since that page's
            // open callback then hides the stick and stops the clock.
            EventManager::emit(EVENT_TYPE::INGMAE_START, this);
            GUIManager::Show("InGame");
            // As the play button does: the run must not start under the map select.
            GUIManager::Hide("MapSelect");
            SetPage(1, false);
            SetPage(2, true);
            Click();
        });
    }
    if (TutorialPanel* p = page(2)) {
        p->Init([this] {
            // Page 2 must go before page 3 comes: its close callback sets the time scale to 1, and
            // page 3's open callback sets it back to 0. The other way round the run would move
            // behind page 3.
            SetPage(2, false);
            Click();
            SetPage(3, true);
        });
        p->openCallback = [] {
            GUIManager::Hide("JoyStick");
            Time::SetTimeScale(0);
        };
        p->closeCallback = [] { Time::SetTimeScale(1); };
    }
    if (TutorialPanel* p = page(3)) {
        p->Init([this] {
            // Set before the run goes on, so that its end finds 4 and opens the result page.
            tutorialType = 4;
            // Hiding the page brings the sticks and the game time back before the layer goes.
            SetPage(3, false);
            Click();
            GUIManager::Hide(kName);
        });
        p->openCallback = [] {
            GUIManager::Hide("JoyStick");
            Time::SetTimeScale(0);
        };
        p->closeCallback = [] {
            GUIManager::Show("JoyStick");
            Time::SetTimeScale(1);
        };
    }
    if (TutorialPanel* p = page(4)) {
        p->Init([this] {
            tutorialType = 5;
            SetPage(4, false);
            Click();
            GUIManager::Hide(kName);
        });
    }
    if (TutorialPanel* p = page(5)) {
        p->Init([this] {
            SetPage(5, false);
            Click();
            // With the flag set, OnFlowEvent and Tutorial return at once from now on.
            UserManager::SetIsTutorial(true);
            tutorialType = 0;
            GUIManager::Hide(kName);
        });
    }
}

}  // namespace wm

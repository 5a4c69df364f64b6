/*
 * Opens a screen, popup or tutorial page by name. Entries pairs each name with a function that
 * shows the screens it needs and, where required, emits an event, passes sample data or activates
 * an object on top. Open sets the user flags, puts away what is up and then runs that function,
 * which relies on starting from a cleared state. OpenWhenReady defers the same call through a
 * small component that counts frames.
 */
#include "ui/ScreenGallery.h"

#include <functional>
#include <utility>

#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiText.h"
#include "ui/loadout/UI_SkillItemPanel.h"
#include "ui/popup/PopupController.h"
#include "ui/tutorial/TutorialUI.h"

namespace wm {
namespace {

using Opener = std::function<void()>;

// Puts away what an earlier opening left up: popups live outside the screens' own flags.
void CloseAll() {
    GUIManager::HideAll();
    for (const char* popup : {"SettingPopup", "ResetCheck", "SkillInfoPopup", "SkillRoulettePopup"}) {
        if (GameObject* go = GameObject::Find(popup)) go->SetActive(false);
    }
    if (auto* popups = GameObject::FindObjectOfType<PopupController>(true)) popups->Clear();
}

// Hides nothing itself and relies on Open having run CloseAll first.
void ShowOnly(const std::string& screen) {
    GUIManager::Show(screen);
}

void Activate(const std::string& objectName) {
    if (GameObject* go = GameObject::Find(objectName)) go->SetActive(true);
}

// The sample figures follow the outcome: a clear sends 1250, 12, 1 and 148, a failure 320, 0, 3
// and 37. With no cars in the table the car name is empty.
void StageEnd(bool clear) {
    GameManager::SetGameState(GameState::InGame);
    const auto cars = TableManager::CarInfoTable().GetArray();
    const std::string car = cars.empty() ? "" : cars.front()->carPrefab;
    EventManager::emit(EVENT_TYPE::INGAME_STAGEEND, nullptr,
                       StageEndData(clear, clear ? 1250 : 320, clear ? 12 : 0, car, clear ? 1 : 3, clear ? 148 : 37));
}

UI_SkillItemPanel* SkillPanel() { return GameObject::FindObjectOfType<UI_SkillItemPanel>(true); }

// Gives null for an empty table. The raw pointer is used after the local array is gone, so the
// record must be kept alive elsewhere.
const SkillInfo* SampleSkill() {
    const auto skills = TableManager::SkillInfoTable().GetArray();
    return skills.empty() ? nullptr : skills.front().get();
}

void Tutorial(int page) {
    // Set first: the main menu coming up shows the tutorial at the page it holds.
    TutorialUI::tutorialType = page;
    ShowOnly("OutGame");
    // Does nothing if the main menu has already brought the tutorial up, since Show skips an
    // active screen.
    GUIManager::Show(TutorialUI::kName);
}

// Built once, on first use; the order of this list is also the order Names returns.
const std::vector<std::pair<std::string, Opener>>& Entries() {
    static const std::vector<std::pair<std::string, Opener>> entries = [] {
        std::vector<std::pair<std::string, Opener>> e = {
            {"OutGame", [] { ShowOnly("OutGame"); }},
            {"Settings", [] { ShowOnly("OutGame"); Activate("SettingPopup"); }},
            {"ResetCheck", [] { ShowOnly("OutGame"); Activate("SettingPopup"); Activate("ResetCheck"); }},
            {"Notice", [] {
                ShowOnly("OutGame");
                EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr,
                                   PopupData(PopupType::MessagePopup, UiText("Notice"), UiText("GoldNotice")));
            }},
            {"NewSkill", [] {
                ShowOnly("OutGame");
                EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr,
                                   PopupData(PopupType::GoToSkillUI, UiText("NewSkill") + "!", ""));
            }},
            {"Garage", [] { ShowOnly("Garage"); }},
            {"Skill", [] { ShowOnly("Skill"); }},
            {"SkillInfo", [] {
                ShowOnly("Skill");
                // Without the panel the plain Skill screen stays up.
                if (UI_SkillItemPanel* panel = SkillPanel()) panel->ShowSkillInfoPopup(SampleSkill());
            }},
            {"SkillRoulette", [] {
                ShowOnly("Skill");
                if (UI_SkillItemPanel* panel = SkillPanel(); panel && panel->skillRoulettePopup)
                    panel->skillRoulettePopup->SetActive(true);
            }},
            {"Shop", [] { ShowOnly("Shop"); }},
            {"CarSelect", [] { ShowOnly("CarSelect"); }},
            {"MapSelect", [] { ShowOnly("MapSelect"); }},
            {"InGame", [] {
                // The state goes first because Show runs the screen's OnShow at once, and that
                // should find the game in InGame.
                GameManager::SetGameState(GameState::InGame);
                GUIManager::Show("InGame");
            }},
            {"InGamePause", [] {
                GameManager::SetGameState(GameState::InGame);
                GUIManager::Show("InGame");
                GUIManager::Show("InGamePause");
            }},
            {"SkillSelect", [] {
                GameManager::SetGameState(GameState::InGame);
                GUIManager::Show("InGame");
                EventManager::emit(EVENT_TYPE::INGAME_SKILLSELECTACTIVE, nullptr, true);
            }},
            {"GameResult", [] { StageEnd(true); }},
            {"GameResultFailed", [] { StageEnd(false); }},
        };
        for (int i = 0; i < TutorialUI::kPageCount; ++i) {
            // The page is captured by value because the loop variable is gone by the time the
            // entry is opened.
            e.emplace_back("Tutorial" + std::to_string(i), [i] { Tutorial(i); });
        }
        return e;
    }();
    return entries;
}

// Waits out the UI controller's first frame (it brings the main menu up), then opens.
class GalleryOpener : public Component {
public:
    std::string screen;

protected:
    void Update() override {
        // The first two updates only count; the third opens the screen and then switches this
        // object off, so it opens once.
        if (++m_frames < 3) return;
        ScreenGallery::Open(screen);
        gameObject()->SetActive(false);
    }

private:
    int m_frames = 0;
};

}  // namespace

// The name is not checked here: an unknown one makes Open return false later, which the component
// ignores.
void ScreenGallery::OpenWhenReady(const std::string& name) {
    GameObject::Create("GalleryOpener")->AddComponent<GalleryOpener>()->screen = name;
}

std::vector<std::string> ScreenGallery::Names() {
    std::vector<std::string> names;
    for (const auto& [name, open] : Entries()) names.push_back(name);
    return names;
}

bool ScreenGallery::Has(const std::string& name) {
    for (const auto& [n, open] : Entries()) {
        if (n == name) return true;
    }
    return false;
}

// Returns false for an unknown name, with nothing closed or changed. The prefix test passes false
// to SetIsTutorial for Tutorial2, where rfind gives 0, and true for Shop, where it gives npos.
bool ScreenGallery::Open(const std::string& name) {
    for (const auto& [n, open] : Entries()) {
        if (n != name) continue;
        // Past the first-run tutorial, unless a tutorial page is the one asked for.
        UserManager::SetIsTutorial(name.rfind("Tutorial", 0) != 0);
        // A skill won by an earlier sample would bring its popup up over this one.
        UserManager::isNewSkill = false;
        CloseAll();
        open();
        return true;
    }
    return false;
}

}  // namespace wm

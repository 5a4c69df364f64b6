// The tutorial pages laid out in code: each a full-screen tap layer with a dim shade, a
// pointing finger where the page's subject is and a line of text.

#include <string>

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialUI.h"

namespace wm {
namespace {

struct PageLook {
    Vec2 finger;  // where the finger points, from the screen centre
    Vec2 text;
};

// Page 0 points at the main menu's start button, 1 at play, 2 at the move stick, 3 at
// the aim stick, 4 at the result's board, 5 at the menu again.
constexpr PageLook kDefaultLooks[TutorialUI::kPageCount] = {
    {{0, 250}, {0, 80}},   {{0, 200}, {0, 40}},     {{-430, 170}, {-200, -60}},
    {{430, 170}, {200, -60}}, {{0, 60}, {0, -190}}, {{0, 0}, {0, -120}},
};

}  // namespace

GameObject* BuildTutorial(Transform* parent, TutorialUI** screenOut) {
    const UiStyle& style = UiStyle::Get();
    const SceneData& data = SceneData::Get("Tutorial");
    GameObject* screen = ui::MakeScreen(TutorialUI::kName, parent, 90);
    Transform* t = &screen->transform();
    auto* ui = screen->AddComponent<TutorialUI>();
    for (int i = 0; i < TutorialUI::kPageCount; ++i) {
        const std::string name = "TutorialPage" + std::to_string(i);
        const PageLook& look = kDefaultLooks[i];
        const Vec3 finger = data.Vector(name, "finger", {look.finger.x, look.finger.y, 0});
        const Vec3 text = data.Vector(name, "text", {look.text.x, look.text.y, 0});

        Image* shade = ui::MakeFullScreen(name, t, {0, 0, 0, 0.55f});
        shade->gameObject()->SetActive(false);
        auto* page = shade->gameObject()->AddComponent<TutorialPanel>();
        shade->gameObject()->AddComponent<Button>()->onClick.AddListener([page] { page->TouchText(); });
        Transform* p = &shade->transform();
        ui::MakeImage(name + "Finger", p, "UI/Finger", {finger.x, finger.y}, {110, 110}, style.accent);
        Image* box = ui::MakePanel(name + "Box", p, {text.x, text.y}, {760, 130});
        box->raycastTarget = false;
        ui::MakeText(name + "Text", &box->transform(), UiText("Tutorial_" + std::to_string(i)), {}, {720, 120},
                     style.fontSize * 1.1f, style.text);
        ui::MakeText(name + "Hint", p, UiText("TapToContinue"), {0, 320}, {600, 50}, style.fontSize * 0.8f,
                     style.dimText);
        ui->tutorials.push_back(page);
    }
    if (screenOut) *screenOut = ui;
    return screen;
}

}  // namespace wm

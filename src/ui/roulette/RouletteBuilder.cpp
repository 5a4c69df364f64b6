// The roulette popup laid out in code: a full-screen shade that closes it when tapped,
// the card in the middle, the skill's name under it, a glow while spinning and a burst
// of stars once it stops.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/roulette/RoulletTitle.h"
#include "ui/roulette/UI_SkillLottoBG.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"

namespace wm {
namespace {

// Puts five copies of the sprite under one group, so a single SetActive on the returned object
// switches the whole burst. The spots are relative to the group, which shares the card's centre at
// {0, -20}.
GameObject* BuildBurst(const std::string& name, Transform* parent, const std::string& sprite, Color color) {
    Widget* group = ui::MakeGroup(name, parent, {0, -20}, {600, 600});
    Transform* t = &group->transform();
    const Vec2 spots[] = {{-230, -170}, {230, -170}, {-260, 80}, {260, 80}, {0, -215}};
    int i = 0;
    // The running index keeps the names apart: "RouletteEndPar" gives "RouletteEndPar0" to
    // "RouletteEndPar4".
    for (const Vec2& at : spots) ui::MakeImage(name + std::to_string(i++), t, sprite, at, {64, 64}, color);
    return group->gameObject();
}

}  // namespace

// The popup component sits on the shade itself, so activating that one object wakes the backdrop,
// card and title together. The returned popup is still inactive.
UI_SkillRoulettePopup* BuildSkillRoulettePopup(Transform* parent) {
    const UiStyle& style = UiStyle::Get();
    Image* shade = ui::MakeFullScreen("SkillRoulettePopup", parent, {0, 0, 0, 0.82f});
    // Asleep from the start: waking it is what runs a spin.
    shade->gameObject()->SetActive(false);
    // Its listener is added at the end, because the popup it calls does not exist yet.
    auto* tap = shade->gameObject()->AddComponent<Button>();
    Transform* t = &shade->transform();

    Widget* bg = ui::MakeGroup("SkillLottoBG", t, {}, {}, {});
    bg->Stretch();
    Transform* b = &bg->transform();
    ui::MakeImage("SkillLottoFX", b, "UI/Ring", {0, -20}, {420, 420},
                  {style.accent.r, style.accent.g, style.accent.b, 0.35f});
    Image* label = ui::MakeImage("SkillLottoLabel", b, "UI/RoundRect", {0, -300}, {420, 64}, style.panel);
    // Lets the sprite stretch to the wide 420 by 64 bar instead of keeping its own proportions.
    label->preserveAspect = false;
    ui::MakeImage("SkillLottoIcon", b, "UI/IconStar", {-180, -300}, {44, 44}, style.accent);
    Text* heading = ui::MakeText("SkillLottoText", b, UiText("SkillRoulette"), {0, -300}, {320, 60}, style.fontSize,
                                 style.text);
    // Keeps the heading from catching taps meant for the shade around it.
    heading->raycastTarget = false;
    bg->gameObject()->AddComponent<UI_SkillLottoBG>();

    GameObject* startPar =
        ui::MakeImage("RouletteStartPar", t, "UI/Ring", {0, -20}, {400, 400}, style.accent)->gameObject();
    GameObject* endPar = BuildBurst("RouletteEndPar", t, "UI/IconStar", style.accent);

    Image* card = ui::MakeImage("SkillCardBackground", t, "UI/NormalSkill", {0, -20}, {240, 300}, Color::White());
    Image* icon = ui::MakeImage("SkillCardIcon", &card->transform(), "UI/NormalSkill", {}, {150, 150}, Color::White());

    Widget* titleGroup = ui::MakeGroup("SkillNameTitle", t, {0, 230}, {700, 90});
    Text* name = ui::MakeText("SkillNameText", &titleGroup->transform(), UiText("SkillRoulette"), {}, {700, 90},
                              style.fontSize * 1.8f, style.accent);
    // The text can be assigned after the component is added because the shade is asleep: the
    // title's OnEnable waits for the popup to wake. The popup gets the same text below, so both
    // work on one object.
    titleGroup->gameObject()->AddComponent<RoulletTitle>()->nameText = name;

    auto* popup = shade->gameObject()->AddComponent<UI_SkillRoulettePopup>();
    popup->backgroundImage = card;
    popup->iconImage = icon;
    popup->skillNameText = name;
    popup->rouletteStartPar = startPar;
    popup->rouletteEndPar = endPar;
    // The raw pointer is fine to capture as button and popup live on the same object.
    tap->onClick.AddListener([popup] { popup->BackgroundTap(); });
    // Only the star burst starts hidden; the start ring keeps its own active flag and shows with
    // the popup unless the popup switches it.
    endPar->SetActive(false);
    return popup;
}

}  // namespace wm

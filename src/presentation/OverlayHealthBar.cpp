/*
 * Builds a health bar on its own canvas under a car and keeps it over that car on screen. Build
 * creates the widgets and stores them in the component, after which Init and SetHealth fill them
 * in. LateUpdate projects a point above the followed transform and shows or hides the whole bar
 * through the group's alpha, which Shown reads back.
 */
#include "presentation/OverlayHealthBar.h"

#include "core/SceneData.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/UiSystem.h"

namespace wm {

void OverlayHealthBar::Init(float norHp, const std::string& name) {
    SetHealth(norHp);
    if (nameText) nameText->SetText(name);
}

void OverlayHealthBar::SetHealth(float normalizedHp) {
    if (healthSlider) healthSlider->SetValueWithoutNotify(normalizedHp);
    // The same value drives length and colour, so the two cannot disagree.
    if (fill) fill->color = gradient.Evaluate(normalizedHp);
}

bool OverlayHealthBar::Shown() const {
    const CanvasGroup* group = m_group.Get();
    return m_bar && (!group || group->alpha > 0);
}

void OverlayHealthBar::LateUpdate() {
    Widget* bar = m_bar.Get();
    // An explicit target wins over the parent, which is the car for a bar made by Build.
    const Transform* followed = target ? target : transform().Parent();
    if (!bar || !followed) return;
    const CameraComponent* cam = CameraComponent::Main();
    const Vec2 screen = UiSystem::ScreenSize();
    Vec3 at = followed->Position();
    // A car the crowd drives is drawn between its crowd steps: the bar goes where it is drawn.
    if (const NavMeshAgent* agent = followed->gameObject()->GetComponent<NavMeshAgent>()) {
        Quat turn;
        Vec3 drawn;
        // Without a drawn pose the transform's own position stands.
        if (agent->DrawPose(Navigation::Main().StepFraction(), drawn, turn)) at = drawn;
    }
    // The height is added along the world's up axis, so a tilted car does not swing the bar
    // sideways.
    const Vec3 above = at + Vec3(0, height, 0);
    // With no main camera the projection is skipped and the bar is hidden.
    const bool placed = cam && PlaceOverWorldPoint(*bar, cam->ToCamera(screen.x, screen.y), above, screen);
    if (CanvasGroup* group = m_group.Get()) group->alpha = placed ? 1.0f : 0.0f;
}

OverlayHealthBar* OverlayHealthBar::Build(Transform* car) {
    const SceneData& data = SceneData::Get("HUD");
    const Vec3 size = data.Vector("OverlayHealthBar", "size", {130, 14, 0});

    GameObject* canvasObj = GameObject::Create("OverlayHealthBar", car);
    Canvas* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortOrder = data.Int("OverlayHealthBar", "sortOrder", -20);
    auto* overlay = canvasObj->AddComponent<OverlayHealthBar>();
    overlay->height = data.Float("OverlayHealthBar", "height", overlay->height);

    GameObject* barObj = GameObject::Create("HealthBar", &canvasObj->transform());
    Image* frame = barObj->AddComponent<Image>();
    frame->SetAnchor({0, 0});
    frame->pivot = {0.5f, 1.0f};
    frame->size = {size.x, size.y};
    frame->color = data.ColorValue("OverlayHealthBar", "frameColor", Color(0.05f, 0.05f, 0.07f, 0.85f));
    // The bar is for display only, so it must not catch pointer input meant for what lies beneath
    // it.
    frame->raycastTarget = false;
    CanvasGroup* group = barObj->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    // Hidden until the first placement finds a camera.
    group->alpha = 0;

    GameObject* sliderObj = GameObject::Create("HealthSlider", &barObj->transform());
    Widget* area = sliderObj->AddComponent<Widget>();
    area->Stretch(2);
    area->raycastTarget = false;
    Slider* slider = sliderObj->AddComponent<Slider>();
    slider->interactable = false;
    // A slider that is not interactable takes its disabled colour; white keeps that tint from
    // altering the gradient colour.
    slider->colors.disabled = Color::White();
    Image* fillImage = GameObject::Create("Fill", &sliderObj->transform())->AddComponent<Image>();
    fillImage->Stretch();
    fillImage->filled = true;
    fillImage->raycastTarget = false;
    slider->SetFillImage(fillImage);

    Text* name = GameObject::Create("NameText", &barObj->transform())->AddComponent<Text>();
    // Anchored at the frame's top centre with its own bottom centre as pivot, the name sits above
    // the bar; y grows downwards, so -2 leaves a small gap.
    name->SetAnchor({0.5f, 0});
    name->pivot = {0.5f, 1.0f};
    name->offset = {0, -2};
    name->size = {240, 30};
    name->fontSize = data.Float("OverlayHealthBar", "nameSize", 22);
    name->outline = true;

    overlay->healthSlider = slider;
    overlay->fill = fillImage;
    overlay->nameText = name;
    overlay->m_bar.Set(frame);
    overlay->m_group.Set(group);
    // Must follow the wiring above, since SetHealth skips widgets that are still null.
    overlay->SetHealth(1);
    return overlay;
}

}  // namespace wm

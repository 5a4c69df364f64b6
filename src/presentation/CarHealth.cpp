/*
 * Builds a two-layer health bar, keeps it over the car and animates it when the health changes.
 * Awake builds the bar if any part is missing and stores references to the parts. SetHealthUI then
 * drives the sliders through tweens, while LateUpdate independently moves the bar and sets its
 * visibility. The later methods go through the references and check them, so a bar that has gone
 * is skipped.
 */
#include "presentation/CarHealth.h"

#include "core/SceneData.h"
#include "platform/render/CameraComponent.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/WidgetTweens.h"

namespace wm {

// Keys must be in ascending time order, since the first key at or beyond t ends the search. With
// the default keys, t = 0.75 falls between 0.5 and 1.0, giving a blend of 0.25 / 0.5 = 0.5 and a
// red of 0.575, halfway from 0.95 to 0.2.
Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Two keys at the same time make a hard step: t exactly there takes the earlier key's
        // colour, and anything above starts from the later one.
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

Gradient Gradient::HealthDefault() {
    return Gradient{{{0.0f, Color(0.9f, 0.15f, 0.1f)}, {0.5f, Color(0.95f, 0.8f, 0.15f)},
                     {1.0f, Color(0.2f, 0.85f, 0.3f)}}};
}

namespace {

// One bar of the pair: a slider over the whole inner rect, drawn by a filled image.
Slider* MakeSliderBar(const char* name, Transform& parent, Color fillColor, Image*& fillOut) {
    GameObject* obj = GameObject::Create(name, &parent);
    Widget* area = obj->AddComponent<Widget>();
    // Leaves a 2 unit border of the frame visible: a frame of 110 by 14 holds a bar of 106 by 10.
    area->Stretch(2);
    area->raycastTarget = false;
    Slider* slider = obj->AddComponent<Slider>();
    slider->interactable = false;
    // Not a control: no state tint may dim it.
    slider->colors.disabled = Color::White();
    GameObject* fillObj = GameObject::Create("Fill", &obj->transform());
    Image* fill = fillObj->AddComponent<Image>();
    fill->Stretch();
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->color = fillColor;
    fill->raycastTarget = false;
    slider->SetFillImage(fill);
    // The bar starts full, and no change is reported while it is being set up.
    slider->SetValueWithoutNotify(1);
    fillOut = fill;
    return slider;
}

}  // namespace

void CarHealth::Awake() {
    TweenManager::InstallEngineSystem();
    // One missing part is enough to rebuild, and BuildBar then replaces all three pointers. When
    // all three were assigned, m_bar stays empty, so LateUpdate does not move that bar and
    // BarShown returns false.
    if (!m_Slider || !m_effectSlider || !m_FillImage) BuildBar();
    // Until these references are filled, SetHealthUI finds no slider or fill to change.
    m_front.Set(m_Slider);
    m_back.Set(m_effectSlider);
    m_fill.Set(m_FillImage);
}

void CarHealth::BuildBar() {
    const SceneData& data = SceneData::Get("Car");
    barHeight = data.Float("CarHealth", "barHeight", barHeight);
    const Vec3 size = data.Vector("CarHealth", "barSize", {110, 14, 0});

    // Its own canvas under the car: the bar hides with the car and goes with it.
    GameObject* canvasObj = GameObject::Create("HpBarCanvas", &transform());
    Canvas* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortOrder = data.Int("CarHealth", "sortOrder", -20);

    GameObject* barObj = GameObject::Create("HpBar", &canvasObj->transform());
    Image* frame = barObj->AddComponent<Image>();
    // Both anchors sit at the canvas's top-left corner, so the frame's offset is measured from
    // there.
    frame->SetAnchor({0, 0});
    frame->pivot = {0.5f, 1.0f};  // the lower edge sits on the point above the car
    frame->size = {size.x, size.y};
    frame->color = data.ColorValue("CarHealth", "frameColor", Color(0.06f, 0.06f, 0.08f, 0.85f));
    frame->raycastTarget = false;
    CanvasGroup* group = barObj->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    // Hidden until the first placement finds a camera.
    group->alpha = 0;
    m_bar.Set(frame);
    m_barGroup.Set(group);

    Image* effectFill = nullptr;
    // The trailing bar is created first so that the front bar, a later sibling, is drawn over it.
    m_effectSlider = MakeSliderBar("EffectSlider", barObj->transform(),
                                   data.ColorValue("CarHealth", "effectColor", Color(1.0f, 0.93f, 0.85f, 0.95f)),
                                   effectFill);
    // Uses the gradient's colour at 1 to match the full starting value, and fills in m_FillImage
    // as an output.
    m_Slider = MakeSliderBar("Slider", barObj->transform(), gradient.Evaluate(1), m_FillImage);
}

Widget* CarHealth::Bar() const { return m_bar.Get(); }

bool CarHealth::BarShown() const {
    const CanvasGroup* group = m_barGroup.Get();
    // A bar whose group has gone counts as shown, as no alpha is left to hide it.
    return m_bar && (!group || group->alpha > 0);
}

void CarHealth::LateUpdate() {
    Widget* bar = m_bar.Get();
    if (!bar) return;
    const CameraComponent* cam = CameraComponent::Main();
    const Vec2 screen = UiSystem::ScreenSize();
    const Vec3 above = transform().Position() + Vec3(0, barHeight, 0);
    // Without a main camera the test stops before projecting, and the bar is hidden just as when
    // placing it fails.
    const bool placed = cam && PlaceOverWorldPoint(*bar, cam->ToCamera(screen.x, screen.y), above, screen);
    // Hiding through alpha leaves the bar's objects active, and BarShown reads the same alpha
    // back.
    if (CanvasGroup* group = m_barGroup.Get()) group->alpha = placed ? 1.0f : 0.0f;
}

void CarHealth::SetHealthUI(float value) {
    // A new hit restarts each bar's tween from where it is.
    KillTweens();
    // The value is a fraction, 1 being full. Going from 1 to 0.5, the front bar arrives after 0.3
    // s and the back bar after 1 s; the strip between them is the recent damage.
    if (Slider* front = m_front.Get()) TweenSliderValue(*front, value, 0.3f).SetEase(Ease::Default);
    if (Slider* back = m_back.Get()) TweenSliderValue(*back, value, 1.0f).SetEase(Ease::Default);
    // The colour is not tweened: at 0.5 the fill turns yellow at once while its width is still
    // easing.
    if (Image* fill = m_fill.Get()) fill->color = gradient.Evaluate(value);
}

void CarHealth::KillTweens() {
    // The slider tweens are keyed by the slider as a component.
    if (Slider* front = m_front.Get()) TweenManager::Kill(static_cast<const Component*>(front));
    if (Slider* back = m_back.Get()) TweenManager::Kill(static_cast<const Component*>(back));
}

void CarHealth::OnDestroy() { KillTweens(); }

}  // namespace wm

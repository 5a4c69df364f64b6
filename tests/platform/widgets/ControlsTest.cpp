/*
 * Drives toggles, sliders, the sprite registry and world-to-screen projection through the UI
 * fixture and checks the state they end in. The control tests build widgets on a canvas, send
 * pointer input at screen pixels and record listener calls in a local vector, so both the final
 * values and the order of notifications are checked. Pixel positions follow from the layout: on
 * the 1280x720 screen a widget's centre is (640, 360) plus its offset. The later tests call the
 * registry and the projection functions directly.
 */
#include "UiTestFixture.h"

#include "platform/engine/Log.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiProjection.h"

using namespace wm;

namespace {

// The checkmark is a child of the box, and the toggle shows its state by enabling or disabling
// that image. A at offset -200 is centred on x 440 and B at 200 on x 840, which is where the test
// taps.
Toggle* MakeToggle(const char* name, Component* parent, Vec2 offset, ToggleGroup* group) {
    Image* box = UiTest::MakeWidget(name, parent, offset, {100, 100});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    GameObject* mark = GameObject::Create("Checkmark", &box->transform());
    toggle->SetGraphic(mark->AddComponent<Image>());
    toggle->SetGroup(group);
    return toggle;
}

}  // namespace

TEST_F(UiTest, TogglesInAGroupAreExclusive) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", canvas, {-200, 0}, group);
    Toggle* b = MakeToggle("B", canvas, {200, 0}, group);
    std::vector<std::string> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "A on" : "A off"); });
    b->onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "B on" : "B off"); });

    Tap(0, {440, 360});
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(a->Graphic()->Enabled());
    Tap(0, {840, 360});
    EXPECT_FALSE(a->IsOn());
    EXPECT_FALSE(a->Graphic()->Enabled());
    EXPECT_TRUE(b->IsOn());
    Tap(0, {840, 360});  // the chosen one cannot be tapped off
    EXPECT_TRUE(b->IsOn());
    // A's "off" arrives before B's "on", so a listener for B already finds the group exclusive.
    // The third tap changes nothing and adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));

    group->allowSwitchOff = true;
    Tap(0, {840, 360});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Destroys the group component; both toggles stay in use afterwards. The frame comes before
    // the check that B's pointer to the group is cleared.
    GameObject::Destroy(group);
    Frame();
    EXPECT_EQ(b->Group(), nullptr);
    b->SetIsOn(true);  // no group to tell any more
    // With a group still attached this would have switched B off; here both stay on.
    a->SetIsOn(true);
    EXPECT_TRUE(b->IsOn());
}

TEST_F(UiTest, SliderFollowsThePointerAndShowsItsValue) {
    Canvas* canvas = MakeCanvas();
    Image* track = MakeWidget("Track", canvas, {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    GameObject* fillObject = GameObject::Create("Fill", &track->transform());
    auto* fill = fillObject->AddComponent<Image>();
    fill->Stretch();
    // The fill lies over the track as its child, so it must not be a raycast target if presses are
    // to reach the slider's own image.
    fill->raycastTarget = false;
    slider->SetFillImage(fill);
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track spans x 440..840, so x 540 is 100 / 400 = 0.25 of it, or 2.5 in the range 0..10.
    Down(0, {440 + 100, 360});  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);  // 2.5 rounds to a whole number
    MoveTo(0, {2000, 360});  // past the end: clamped
    Frame();
    Up(0);
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));

    slider->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    // NaN fails every ordered comparison, so it can slip through a clamp. The slider must keep its
    // 5 and send no third notification.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(UiTest, UnknownSpritesGetAPlaceholderAndOneWarning) {
    SpriteRegistry sprites;
    EXPECT_TRUE(sprites.Has("UI/SmallGoldIcon"));
    EXPECT_TRUE(sprites.Has("SmallGoldIcon"));  // the prefix is implied
    LogCapture capture;
    Log::SetMuted(true);
    const Sprite& a = sprites.Get("UI/NoSuchSkillIcon");
    const Sprite& b = sprites.Get("UI/NoSuchSkillIcon");
    Log::SetMuted(false);
    // Equal addresses show that the second lookup returns the same placeholder object, not a fresh
    // copy.
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(a.placeholder);
    EXPECT_FALSE(a.pixels.Empty());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("UI/NoSuchSkillIcon"));
    // Handing out a placeholder must not make the name count as known.
    EXPECT_FALSE(sprites.Has("UI/NoSuchSkillIcon"));
}

TEST_F(UiTest, WorldPointsProjectOntoWidgets) {
    SetScreen(2560, 1440);
    Camera camera;  // at the origin looking down +z
    const ScreenPoint ahead = WorldToScreenPoint(camera, {0, 0, 10}, {2560, 1440});
    EXPECT_TRUE(ahead.onScreen);
    EXPECT_NEAR(ahead.position.x, 1280, 0.01f);
    EXPECT_NEAR(ahead.position.y, 720, 0.01f);
    EXPECT_FALSE(WorldToScreenPoint(camera, {0, 0, -10}, {2560, 1440}).inFront);

    Canvas* canvas = MakeCanvas();
    Image* bar = MakeWidget("HpBar", canvas, {0, 0}, {80, 10});
    // Anchored to the top-left corner, the bar's offset is measured from the screen origin, so the
    // projected pixel 1280 becomes 1280 / 2 = 640 units.
    bar->SetAnchor({0, 0});
    UiSystem::Layout();
    ASSERT_TRUE(PlaceOverWorldPoint(*bar, camera, {0, 0, 10}, {2560, 1440}));
    EXPECT_NEAR(bar->offset.x, 640, 0.01f);  // reference units at canvas scale 2
    UiSystem::Layout();
    EXPECT_NEAR(bar->ScreenRect().Center().x, 1280, 0.01f);
    EXPECT_NEAR(bar->ScreenRect().Center().y, 720, 0.01f);
    const Vec2 before = bar->offset;
    // A point behind the camera is refused and the old offset kept.
    EXPECT_FALSE(PlaceOverWorldPoint(*bar, camera, {0, 0, -10}, {2560, 1440}));
    EXPECT_EQ(bar->offset, before);
}

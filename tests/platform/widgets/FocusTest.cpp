/*
 * Tests moving the focus by keyboard and gamepad between buttons, popups and sliders. Keys go in
 * through InputInjector, a Frame lets the UI react, and the tests then compare the focused
 * object's name and the list of buttons clicked so far. Focus and list carry over from one key
 * press to the next within a test, so the steps depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UiFocus.h"

using namespace wm;

namespace {

class FocusTest : public UiTest {
protected:
    // The focus is static state shared by the tests in this process, so it is reset before each
    // one or the last test's ring and focus could leak in.
    void SetUp() override {
        UiTest::SetUp();
        UiFocus::Reset();
    }

    // The listener keeps the raw name pointer, so the name must outlive the button; the tests pass
    // string literals.
    Button* MakeButton(const char* name, Component* parent, Vec2 offset, Vec2 size = {160, 80}) {
        Image* face = MakeWidget(name, parent, offset, size);
        auto* b = face->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { pressed.push_back(name); });
        return b;
    }

    // Press and release fall in separate frames, so the UI sees the key down for one frame and two
    // calls in a row count as two presses.
    static void Press(Key key) {
        InputInjector::PressKey(key);
        Frame();
        InputInjector::ReleaseKey(key);
        Frame();
    }

    // Gives an empty string when nothing has the focus, so a comparison fails readably instead of
    // dereferencing null.
    static std::string Focused() {
        const Selectable* s = UiFocus::Focused();
        return s ? s->gameObject()->Name() : "";
    }

    std::vector<std::string> pressed;
};

// Three in a row, a fourth below the middle one and a little to the right.
TEST_F(FocusTest, ArrowsGoToTheNearestThatWayAndTabWalksReadingOrder) {
    Canvas* canvas = MakeCanvas();
    MakeButton("Left", canvas, {-300, 0});
    MakeButton("Middle", canvas, {0, 0})->firstFocus = true;
    MakeButton("Right", canvas, {300, 0});
    MakeButton("Below", canvas, {60, 200});
    Frame();

    Press(Key::Down);  // the first key only shows the ring
    EXPECT_EQ(Focused(), "Middle");
    EXPECT_TRUE(UiFocus::RingVisible());

    struct Step {
        Key key;
        const char* to;
    };
    const Step steps[] = {
        {Key::Right, "Right"}, {Key::Right, "Right"},  // nothing further: it stays
        {Key::Down, "Below"},  {Key::Up, "Middle"},    {Key::Left, "Left"},
        {Key::Up, "Left"},     {Key::Tab, "Middle"},   {Key::Tab, "Right"},
        {Key::Tab, "Below"},   {Key::Tab, "Left"},  // wraps round
    };
    // Each step starts where the one before ended. Up from "Below" at x 700 goes to "Middle", 60
    // pixels to the side, not to "Right", 240 away.
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.to);
    }
    // Shift stays down across the whole Tab press. Going backwards from "Left" wraps round to
    // "Below".
    InputInjector::PressKey(Key::Shift);
    Press(Key::Tab);
    InputInjector::ReleaseKey(Key::Shift);
    EXPECT_EQ(Focused(), "Below");

    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Below"}));

    // A tap hides the ring; the next key brings it back where it was.
    Tap(0, {100, 100});
    EXPECT_FALSE(UiFocus::RingVisible());
    Press(Key::Left);
    EXPECT_TRUE(UiFocus::RingVisible());
    EXPECT_EQ(Focused(), "Below");
}

TEST_F(FocusTest, APopupTakesTheFocusAndBackPressesItsOwnCancel) {
    Canvas* screen = MakeCanvas("Screen", 0);
    MakeButton("Play", screen, {0, 0})->firstFocus = true;
    Button* screenBack = MakeButton("ScreenBack", screen, {-400, -250});
    screenBack->cancel = true;
    Button* locked = MakeButton("Locked", screen, {400, 0});
    locked->interactable = false;
    Frame();
    // The first press shows the ring; the second looks to the right, where the locked button is
    // the sole candidate.
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_EQ(Focused(), "Play") << "a button that takes no taps takes no focus";

    Canvas* popup = MakeCanvas("Popup", 10);
    Image* shade = MakeWidget("Shade", popup, {0, 0}, {1280, 720});  // covers the screen
    (void)shade;
    MakeButton("Yes", popup, {-120, 0});
    Button* no = MakeButton("No", popup, {120, 0});
    no->cancel = true;
    Frame();
    // The focus moves into the popup without a key press, though neither of its buttons sets
    // firstFocus.
    EXPECT_EQ(Focused(), "Yes");
    const char* inside[] = {"No", "No", "Yes", "Yes"};
    const Key keys[] = {Key::Right, Key::Right, Key::Left, Key::Up};
    for (int i = 0; i < 4; ++i) {
        Press(keys[i]);
        EXPECT_EQ(Focused(), inside[i]) << "the covered screen must not take the focus";
    }

    // "Yes" has the focus and "ScreenBack" is a cancel button too, but the one clicked must be the
    // popup's own cancel.
    InputInjector::PressGamepadButton(GamepadButton::East);
    Frame();
    InputInjector::ReleaseGamepadButton(GamepadButton::East);
    Frame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"No"}));

    // With the popup gone the focus returns to the screen, and Escape now reaches that screen's
    // cancel button.
    popup->gameObject()->SetActive(false);
    Frame();
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Play");
    Press(Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"No", "ScreenBack"}));
}

TEST_F(FocusTest, LeftAndRightMoveAFocusedSliderAndHeldKeysRepeat) {
    Canvas* canvas = MakeCanvas();
    Image* track = MakeWidget("Volume", canvas, {0, 0}, {400, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetRange(0, 1);
    slider->SetValueWithoutNotify(0.5f);
    MakeButton("Done", canvas, {0, 200});
    Frame();
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Volume");
    // The ring is already visible from the Up press, so this key moves the value: one step is 0.1
    // on the range 0..1.
    Press(Key::Right);
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-4f);

    // Held for a second: one step on the press, then one every repeat interval.
    InputInjector::PressKey(Key::Right);
    for (int i = 0; i < 50; ++i) Frame();  // 50 frames of 0.02 s
    InputInjector::ReleaseKey(Key::Right);
    Frame();
    // From 0.4 it takes six steps to reach 1.0, where the range stops it. Six or more repeats
    // within the second all pass.
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-4f);
    // Up and down still leave a slider; left and right are the keys it keeps for itself.
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Done");
}

}  // namespace

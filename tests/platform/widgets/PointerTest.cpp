/*
 * Follows pointers from injected input to the widgets that receive them: which widget is hit, when
 * a press becomes a click or a drag, and what happens when the press is cut short. Down, MoveTo
 * and Up change the input state, and the following Frame delivers the events, so the calls between
 * two frames are handled together. Buttons count their clicks in local ints, while recorders write
 * each event as "name:event" plus pointer id to a log whose order is compared. A press stays bound
 * to the widget it began on.
 */
#include "UiTestFixture.h"

#include "platform/widgets/Button.h"

using namespace wm;

namespace {

// Image and button share one object, so the image is what pointers hit. The counter is held by
// pointer and must outlive the button.
Button* MakeButton(const char* name, Component* parent, Vec2 offset, Vec2 size, int* clicks) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* image = go->AddComponent<Image>();
    image->offset = offset;
    image->size = size;
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

}  // namespace

TEST_F(UiTest, ClickGoesToTheTopmostWidgetOnly) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 1);
    int under = 0, over = 0, sibling = 0, popup = 0;
    // Created first but on the higher canvas: still on top.
    MakeButton("Popup", high, {300, 0}, {100, 100}, &popup);
    MakeButton("Under", low, {0, 0}, {200, 200}, &under);
    MakeButton("Over", low, {0, 0}, {100, 100}, &over);  // later sibling draws on top
    MakeButton("Sibling", low, {300, 0}, {100, 100}, &sibling);

    // The mouse and touch ids are both used here, so the two kinds of pointer are held to the same
    // hit order.
    Tap(kMousePointerId, {640, 360});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // "Over" ends at x 690 and "Under" at 740, so x 730 hits the lower button alone.
    Tap(0, {640 + 90, 360});  // only the big one reaches here
    EXPECT_EQ(under, 1);
    Tap(0, {940, 360});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(sibling, 0);
}

TEST_F(UiTest, PointersPassWidgetsThatCannotTakeThem) {
    Canvas* canvas = MakeCanvas();
    int under = 0, over = 0;
    MakeButton("Under", canvas, {0, 0}, {200, 200}, &under);
    Button* top = MakeButton("Over", canvas, {0, 0}, {200, 200}, &over);
    CanvasGroup* group = top->gameObject()->AddComponent<CanvasGroup>();

    // The counts are for one tap in the middle, where both buttons lie. Each setUp changes one
    // switch through references to the widgets above.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int under, over;
    } cases[] = {
        {"plain", [] {}, 0, 1},
        {"group lets pointers through", [&] { group->blocksRaycasts = false; }, 1, 0},
        {"object inactive", [&] { top->gameObject()->SetActive(false); }, 1, 0},
        {"image disabled", [&] { top->GetComponent<Image>()->SetEnabled(false); }, 1, 0},
        {"not a raycast target", [&] { top->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        // Hit but not interactable: it swallows the tap and nothing clicks.
        {"group not interactable", [&] { group->interactable = false; }, 0, 0},
        {"button not interactable", [&] { top->interactable = false; }, 0, 0},
    };
    for (const Case& c : cases) {
        // Every switch a case may flip is put back first, since the widgets are shared by the
        // cases. A case that flips something else needs its reset here too.
        group->blocksRaycasts = true;
        group->interactable = true;
        top->interactable = true;
        top->gameObject()->SetActive(true);
        top->GetComponent<Image>()->SetEnabled(true);
        top->GetComponent<Image>()->raycastTarget = true;
        under = over = 0;
        c.setUp();
        Tap(0, {640, 360});
        EXPECT_EQ(under, c.under) << c.what;
        EXPECT_EQ(over, c.over) << c.what;
    }
}

TEST_F(UiTest, ASwitchedOffGroupReachesOnlyTheButtonsBelowIt) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeWidget("Panel", canvas, {0, 0}, {600, 300});
    Image* side = MakeWidget("Side", canvas, {500, 0}, {10, 10});
    Image* row = MakeWidget("Row", panel, {0, 0}, {600, 100});
    int clicks = 0;
    Button* button = MakeButton("Deep", row, {0, 0}, {100, 100}, &clicks);
    // The button sits under canvas, panel and row. A switched-off group on the button itself or on
    // an ancestor blocks it; one on a side branch, or one that is itself disabled, does not.
    struct Case {
        const char* what;
        Component* holder;  // where the switched-off group sits
        bool groupEnabled;
        bool interactable;
    } cases[] = {
        {"on the button's own object", button, true, false},
        {"two levels up", panel, true, false},
        {"on the canvas", canvas, true, false},
        {"a group that is disabled", panel, false, true},
        {"on a sibling branch", side, true, true},
    };
    for (const Case& c : cases) {
        // The group is added for one case and destroyed at its end, so that groups from earlier
        // cases cannot add to the result.
        auto* group = c.holder->gameObject()->AddComponent<CanvasGroup>();
        group->interactable = false;
        group->SetEnabled(c.groupEnabled);
        Frame();
        clicks = 0;
        Tap(0, {640, 360});
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.what;
        EXPECT_EQ(clicks, c.interactable ? 1 : 0) << c.what;
        // The tint is read after the tap has ended, so an interactable button is back to its
        // normal colour and not the pressed one.
        EXPECT_EQ(button->TargetGraphic()->StateTint(), c.interactable ? button->colors.normal : button->colors.disabled)
            << c.what;
        GameObject::Destroy(group);
        Frame();
        EXPECT_TRUE(button->IsInteractable()) << c.what << ": the group gone";
    }
}

TEST_F(UiTest, ReleaseAwayFromThePressedButtonIsNoClick) {
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    Button* first = MakeButton("A", canvas, {-200, 0}, {100, 100}, &a);
    MakeButton("B", canvas, {200, 0}, {100, 100}, &b);
    Down(0, {440, 360});
    Frame();
    EXPECT_TRUE(first->IsPressed());
    EXPECT_EQ(first->TargetGraphic()->StateTint(), first->colors.pressed);
    // The pointer is released over B, but B never saw the press and A is no longer under the
    // pointer, so neither may click.
    MoveTo(0, {840, 360});
    Frame();
    Up(0);
    Frame();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(first->IsPressed());
    EXPECT_EQ(first->TargetGraphic()->StateTint(), first->colors.normal);
}

TEST_F(UiTest, DragEventsComeInOrderAndStayWithTheirTarget) {
    Canvas* canvas = MakeCanvas();
    Image* area = MakeWidget("Area", canvas, {0, 0}, {200, 200});
    auto* rec = area->gameObject()->AddComponent<EventRecorder>();
    std::vector<std::string> log;
    rec->log = &log;

    Down(3, {640, 360});
    Frame();
    // Two pixels are not enough to start a drag, so this frame logs nothing.
    MoveTo(3, {642, 360});  // under the threshold: no drag yet
    Frame();
    // Crossing the threshold logs both begin and the first drag in the same frame, which puts that
    // drag at index 2 of the recorded events.
    MoveTo(3, {700, 330});
    Frame();
    MoveTo(3, {1000, 100});  // far outside the area: the drag stays with it
    Frame();
    Up(3);
    Frame();
    // Released outside the area: no click.
    const std::vector<std::string> expected = {"Area:down3", "Area:begin3", "Area:drag3", "Area:drag3", "Area:up3",
                                               "Area:end3"};
    EXPECT_EQ(log, expected);
    const PointerEventData& last = rec->events.back();
    EXPECT_EQ(last.pressPosition, Vec2(640, 360));
    EXPECT_EQ(last.position, Vec2(1000, 100));
    // The delta counts from the small move at (642, 360), even though that one logged nothing: 700
    // - 642 = 58 and 330 - 360 = -30. From the press it would be 60.
    EXPECT_EQ(rec->events[2].delta, Vec2(58, -30));  // since the previous move
}

TEST_F(UiTest, TwoPointersDriveTwoSticksAtOnce) {
    Canvas* canvas = MakeCanvas();
    Image* left = MakeWidget("Left", canvas, {-400, 0}, {400, 600});
    Image* right = MakeWidget("Right", canvas, {400, 0}, {400, 600});
    // Both recorders share one log, so the order between the two pointers is checked as well as
    // the order within each.
    std::vector<std::string> log;
    left->gameObject()->AddComponent<EventRecorder>()->log = &log;
    right->gameObject()->AddComponent<EventRecorder>()->log = &log;

    Down(0, {240, 400});
    Down(1, {1040, 400});
    Frame();
    EXPECT_EQ(UiSystem::ActivePointerCount(), 2);
    MoveTo(0, {200, 300});
    MoveTo(1, {1100, 450});
    Frame();
    // Ending the first pointer must leave the second one's drag running, so its next move logs a
    // plain drag with no new begin.
    Up(0);
    Frame();
    MoveTo(1, {1150, 450});
    Frame();
    Up(1);
    Frame();
    // Each released over its own area, so each also counts as a click there.
    const std::vector<std::string> expected = {
        "Left:down0", "Right:down1", "Left:begin0", "Left:drag0",  "Right:begin1", "Right:drag1", "Left:up0",
        "Left:click0", "Left:end0",  "Right:drag1", "Right:up1",   "Right:click1", "Right:end1"};
    // On release the order is up, click, end. A drag does not rule out a click here, as long as
    // the pointer comes up over the widget it started on.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(UiSystem::ActivePointerCount(), 0);
}

TEST_F(UiTest, HidingAWidgetMidPressDropsItsEvents) {
    Canvas* canvas = MakeCanvas();
    Image* area = MakeWidget("Area", canvas, {0, 0}, {200, 200});
    std::vector<std::string> log;
    area->gameObject()->AddComponent<EventRecorder>()->log = &log;
    Down(0, {640, 360});
    Frame();
    // Hidden before the move and the release, the area gets neither drag nor up nor click; the log
    // stops at the press.
    area->gameObject()->SetActive(false);
    MoveTo(0, {700, 300});
    Frame();
    Up(0);
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"Area:down0"});
}

TEST_F(UiTest, APointerTheInputForgetsEndsWithoutAClick) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("B", canvas, {0, 0}, {100, 100}, &clicks);
    Down(0, {640, 360});
    Frame();
    // The pointer vanishes from the input without a release. The next frame must end the press and
    // drop the pointer, or the button would stay pressed.
    Input::Reset();
    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UiSystem::ActivePointerCount(), 0);
}

TEST_F(UiTest, InputPositionsAreFlippedAndScaledToScreenPixels) {
    Input::SetScreenSize(640, 360);  // window units at half the drawing size
    UiSystem::SetScreenSize({1280, 720});
    EXPECT_EQ(UiSystem::InputToScreen({0, 0}), Vec2(0, 720));
    // Input y runs up from the bottom and screen y down from the top. At scale 2, (320, 90)
    // becomes x 640 and y 720 - 180 = 540.
    EXPECT_EQ(UiSystem::InputToScreen({320, 90}), Vec2(640, 540));
}

/*
 * Checks where widgets land on the screen and what they draw: anchors and stretching, nested
 * scale, canvas order, group alpha and text alignment. Offsets and sizes are given in reference
 * units, while the expected rects are in screen pixels with y running down, so at 2560x1440 each
 * unit counts as two pixels. Layout tests call UiSystem::Layout and read ScreenRect; drawing tests
 * read the overlay commands of a NullRenderer's last frame.
 */
#include "UiTestFixture.h"

#include "platform/widgets/Text.h"

using namespace wm;

namespace {

// The cases are filled in by position, so the member order matters. The size is added to the span
// between the anchors: with anchors 0..1 a width of -20 gives 1280 - 20 = 1260, and with equal
// anchors it is the width itself.
struct LayoutCase {
    const char* what;
    Vec2 screen;
    Vec2 anchorMin, anchorMax, pivot, offset, size;
    Rect expected;
};

// Takes the actual rect first and the expected one second. The label is printed on failure because
// many cases share these lines.
void ExpectRect(const Rect& r, const Rect& e, const char* what) {
    EXPECT_NEAR(r.x, e.x, 0.01f) << what;
    EXPECT_NEAR(r.y, e.y, 0.01f) << what;
    EXPECT_NEAR(r.width, e.width, 0.01f) << what;
    EXPECT_NEAR(r.height, e.height, 0.01f) << what;
}

}  // namespace

TEST_F(UiTest, AnchorsAndStretchLayOutAtTwoWindowSizes) {
    // At 2560x1440 the canvas scale is 2 (height match); at 1920x720 it stays 1 and the screen is just wider.
    const LayoutCase cases[] = {
        {"centred", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"centred, big", {2560, 1440}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1080, 620, 400, 200}},
        {"centred, wide", {1920, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 310, 200, 100}},
        {"bottom-left corner", {1280, 720}, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50}, {20, 650, 100, 50}},
        {"bottom-left, big", {2560, 1440}, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50}, {40, 1300, 200, 100}},
        {"stretch inset 10", {1280, 720}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"stretch, wide", {1920, 720}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1900, 700}},
        {"top bar", {2560, 1440}, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 2560, 160}},
    };
    for (const LayoutCase& c : cases) {
        // Clears away the previous case's canvas before the new screen size is set, so each case
        // lays out one widget alone.
        ClearScene();
        SetScreen(int(c.screen.x), int(c.screen.y));
        Canvas* canvas = MakeCanvas();
        Image* w = MakeWidget("W", canvas, c.offset, c.size);
        w->anchorMin = c.anchorMin;
        w->anchorMax = c.anchorMax;
        w->pivot = c.pivot;
        UiSystem::Layout();
        // For "bottom-left, big" the pivot sits 20 units, or 40 pixels, above the bottom edge at y
        // 1400; the widget is 100 pixels high, so its top is at 1300.
        ExpectRect(w->ScreenRect(), c.expected, c.what);
    }
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
    SetScreen(2560, 1440);
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeWidget("Panel", canvas, {0, 0}, {400, 200});
    Image* corner = MakeWidget("Corner", panel, {0, 0}, {40, 40});
    corner->SetAnchor({1, 0});
    // With anchor and pivot both at the top right, the corner's right edge meets the panel's at
    // 880 + 800 = 1680, so its x is 1680 - 80 = 1600.
    corner->pivot = {1, 0};
    Image* fill = MakeWidget("Fill", panel, {0, 0}, {0, 0});
    fill->Stretch(5);
    UiSystem::Layout();
    ExpectRect(panel->ScreenRect(), {880, 520, 800, 400}, "panel");
    ExpectRect(corner->ScreenRect(), {1600, 520, 80, 80}, "corner in panel's top-right");
    ExpectRect(fill->ScreenRect(), {890, 530, 780, 380}, "fill inset 5 units");

    // A punch scale on the panel grows it about its pivot and carries the children along.
    panel->transform().SetLocalScale({1.5f, 1.5f, 1});
    // The panel stays centred on (1280, 720) and becomes 800 * 1.5 = 1200 wide, so x is 1280 - 600
    // = 680. The corner follows the new right edge, 1880 - 120 = 1760, and its pixel scale is 2 *
    // 1.5 = 3.
    UiSystem::Layout();
    ExpectRect(panel->ScreenRect(), {680, 420, 1200, 600}, "scaled panel");
    ExpectRect(corner->ScreenRect(), {1760, 420, 120, 120}, "corner of scaled panel");
    EXPECT_FLOAT_EQ(corner->PixelScale().x, 3.0f);
}

TEST_F(UiTest, CanvasesDrawInSortOrderAndSkipInactiveAndDisabledWidgets) {
    NullRenderer renderer(1280, 720);
    // The canvas with the higher order is created first, so creation order alone would give the
    // wrong sequence. The four widgets have different widths, which tells their commands apart.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    Image* a = MakeWidget("A", top, {0, 0}, {10, 10});
    a->color = Color::Red();
    Image* b = MakeWidget("B", bottom, {0, 0}, {20, 20});
    Image* hidden = MakeWidget("Hidden", bottom, {0, 0}, {30, 30});
    hidden->gameObject()->SetActive(false);
    Image* off = MakeWidget("Off", bottom, {0, 0}, {40, 40});
    off->SetEnabled(false);
    (void)b;
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    const auto& overlay = renderer.LastFrame().overlay;
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_FLOAT_EQ(overlay[0].rect.width, 20.0f);  // the low canvas first
    EXPECT_EQ(overlay[1].color, Color::Red());
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTree) {
    NullRenderer renderer(1280, 720);
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeWidget("Panel", canvas, {0, 0}, {100, 100});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* icon = MakeWidget("Icon", panel, {0, 0}, {50, 50});
    icon->color = Color(1, 1, 1, 0.8f);
    icon->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Each group on the way up multiplies in: 0.5 * 0.5 = 0.25. The icon's own alpha of 0.8 then
    // makes 0.2 in the drawn colour.
    EXPECT_FLOAT_EQ(icon->GroupAlpha(), 0.25f);

    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    const auto& overlay = renderer.LastFrame().overlay;
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_FLOAT_EQ(overlay[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(overlay[1].color.a, 0.2f);

    // At alpha 0 no commands are sent at all, neither for the panel nor for its child.
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().overlay.empty());
}

TEST_F(UiTest, TextIsAlignedInItsRectWithAnOutlineUnderneath) {
    // SetScreen is not called here; the expected scale of 2 rests on the renderer's size.
    NullRenderer renderer(2560, 1440);
    Canvas* canvas = MakeCanvas();
    Text* label = MakeWidget<Text>("Label", canvas, {0, 0}, {400, 100});
    label->text = "골드 1.2K";
    label->fontSize = 20;
    label->align = TextAlign::Right;
    label->outline = true;
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    const auto& overlay = renderer.LastFrame().overlay;
    // Four outline copies come first, in black, and the text itself last, so that it lies on top.
    ASSERT_EQ(overlay.size(), 5u);
    const auto& glyphs = overlay.back();
    EXPECT_EQ(glyphs.text, "골드 1.2K");
    EXPECT_FLOAT_EQ(glyphs.rect.height, 40.0f);           // 20 units at scale 2
    // For right-aligned text the command's x is the right edge of the widget, 1680, not the left
    // edge of the glyphs.
    EXPECT_FLOAT_EQ(glyphs.rect.x, 880.0f + 800.0f);       // right edge of the rect
    EXPECT_FLOAT_EQ(glyphs.rect.y, 620.0f + (200.0f - 48.0f) / 2);  // one line (1.2 em), centred
    EXPECT_EQ(overlay[0].color, Color::Black());
}

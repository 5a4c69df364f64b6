/*
 * Checks how labels fit their boxes and how an expanding canvas scales, using a renderer whose
 * letter widths are fixed so that expected results can be worked out by hand. The fitting test
 * lays out a label, asks it for fitted lines and compares their size, extent and words with the
 * box and the source text. A second test follows the same fit into the draw command, and the last
 * compares widget rects across window shapes.
 */
#include "UiTestFixture.h"

#include <algorithm>

#include "platform/widgets/Text.h"

using namespace wm;

namespace {

// Counts breaks plus one, so an empty string counts as one line.
int LineCount(const std::string& s) { return 1 + int(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

// The null renderer measures Latin letters at 0.55 em and Hangul at 1 em, lines at 1.2 em.
TEST_F(UiTest, TextWrapsThenShrinksToItsFloorButNeverSpillsSilently) {
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        float fontSize;
        bool wrap;
        bool fits;
        // 0 leaves the line count unchecked, as for the text that does not fit.
        int lines;
        bool shrunk;
    };
    // At size 20 a Latin letter is 11 px wide. Counting spaces alike, the 17 characters take 187
    // px and fit in 200. "hello world" takes 121, which fits in 130 but not in 120, where three
    // lines of 24 px would be too tall for 60, so the text shrinks until two lines do. Eight
    // Hangul letters at 20 px break four to a line in 90.
    const Case cases[] = {
        {"fits as it is", "hello world again", {200, 40}, 20, true, true, 1, false},
        {"wraps at spaces", "hello world again", {130, 80}, 20, true, true, 2, false},
        {"wraps and shrinks", "hello world again", {120, 60}, 20, true, true, 2, true},
        {"breaks a word longer than the line", "보스를처치하세요", {90, 120}, 20, true, true, 2, false},
        {"shrinks a line that may not wrap", "hello world again", {150, 40}, 20, false, true, 1, true},
        {"too much even at the floor", "hello world again and again and again", {60, 20}, 20, true, false, 0, true},
    };
    NullRenderer renderer(1280, 720);
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Text* label = MakeWidget<Text>(c.what, canvas, {0, 0}, c.box);
        label->text = c.text;
        label->fontSize = c.fontSize;
        label->wrap = c.wrap;
        // The label is new, so its box has to be laid out before the text is fitted to it.
        UiSystem::Layout();
        const Text::Fitted& fit = label->Fit(renderer);
        EXPECT_EQ(fit.fits, c.fits) << c.what;
        if (c.lines > 0) {
            EXPECT_EQ(LineCount(fit.lines), c.lines) << c.what << ": " << fit.lines;
        }
        EXPECT_EQ(fit.pixelSize < c.fontSize, c.shrunk) << c.what;
        // The floor holds even when the text does not fit.
        EXPECT_GE(fit.pixelSize, c.fontSize * Text::kFloorFraction - 0.01f) << c.what;
        if (c.fits) {
            EXPECT_LE(fit.extent.x, c.box.x + 0.5f) << c.what;
            EXPECT_LE(fit.extent.y, c.box.y + 0.5f) << c.what;
            const Rect ink = label->InkRect();
            const Rect& box = label->ScreenRect();
            EXPECT_GE(ink.x, box.x - 0.5f) << c.what;
            EXPECT_LE(ink.x + ink.width, box.x + box.width + 0.5f) << c.what;
        }
        // Nothing is lost: the words come back in order once the breaks are undone.
        std::string joined = fit.lines;
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        // Spaces go from both sides, because a break may replace a space or fall inside a word.
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        std::string original = c.text;
        original.erase(std::remove(original.begin(), original.end(), ' '), original.end());
        EXPECT_EQ(joined, original) << c.what;
        label->gameObject()->SetActive(false);
    }
}

TEST_F(UiTest, TextDrawsTheFittedLinesAtTheFittedSize) {
    NullRenderer renderer(1280, 720);
    Canvas* canvas = MakeCanvas();
    Text* label = MakeWidget<Text>("Label", canvas, {0, 0}, {120, 60});
    label->text = "hello world again";
    label->fontSize = 20;
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    const auto& overlay = renderer.LastFrame().overlay;
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].text, label->Fit(renderer).lines);
    // The height is that of the text, shrunk below 20, not of the two-line block.
    EXPECT_LT(overlay[0].rect.height, 20.0f);
}

// Laid out for 16:9, a right-edge widget must stay in a 4:3 window and a centred one
// must stay centred in a 21:9 one.
TEST_F(UiTest, AnExpandingCanvasKeepsTheReferenceScreenInsideAnyAspect) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1280 and height / 720: 1024x768 gives min(0.8, 1.07) =
    // 0.8, and 2560x1080 gives min(2, 1.5) = 1.5.
    for (const Case c : {Case{1280, 720, 1.0f}, Case{1024, 768, 0.8f}, Case{2560, 1080, 1.5f}, Case{1920, 1080, 1.5f}}) {
        SetScreen(c.width, c.height);
        Canvas* canvas = MakeCanvas();
        canvas->scaleMode = CanvasScaleMode::Expand;
        Image* right = MakeWidget("Right", canvas, {-150, 0}, {300, 100});
        // Anchored to the right edge, the centre sits 150 units in and half the width is 150, so
        // the widget just touches the edge. At 0.8 that is 1024 - 120 + 120 = 1024.
        right->SetAnchor({1, 0.5f});
        Image* centre = MakeWidget("Centre", canvas, {0, 0}, {400, 100});
        UiSystem::Layout();
        EXPECT_FLOAT_EQ(canvas->ScaleFor({float(c.width), float(c.height)}), c.scale) << c.width;
        const Rect& r = right->ScreenRect();
        EXPECT_LE(r.x + r.width, c.width + 0.01f) << c.width;
        EXPECT_GE(r.x, 0.0f) << c.width;
        EXPECT_FLOAT_EQ(centre->ScreenRect().Center().x, c.width / 2.0f) << c.width;
        canvas->gameObject()->SetActive(false);
    }
}

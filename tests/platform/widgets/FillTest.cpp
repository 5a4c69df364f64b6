/*
 * Checks how much of an image is drawn when it is filled partly, along an axis or radially, and
 * what shapes its sprite turns into. Each drawing test sets up images on a canvas, runs
 * BeginFrame, Draw and EndFrame on a NullRenderer, then reads the overlay commands recorded for
 * that last frame. Straight fills are compared as exact rects, radial ones by summed area, since
 * their triangles have no single rect to compare.
 */
#include "UiTestFixture.h"

#include <cmath>

using namespace wm;

namespace {

// Total drawn area of a frame's rects and textured triangles.
float DrawnArea(const NullRenderer& r) {
    // Each triangle adds half the absolute cross product of two of its edges, so winding does not
    // matter. Overlapping shapes count twice, and command kinds other than rects and sprite
    // triangles add nothing.
    float area = 0;
    const auto& frame = r.LastFrame();
    for (const auto& c : frame.overlay) {
        if (c.kind == Renderer::OverlayCommand::Kind::Rect) area += c.rect.width * c.rect.height;
        if (c.kind != Renderer::OverlayCommand::Kind::SpriteTriangles) continue;
        // Vertices are taken in threes. Writing the bound as i + 2 < count avoids an unsigned
        // underflow for fewer than two vertices and ignores an incomplete last triple.
        for (size_t i = 0; i + 2 < c.vertexCount; i += 3) {
            const Vec2 a = frame.spriteVertices[c.firstVertex + i].position;
            const Vec2 b = frame.spriteVertices[c.firstVertex + i + 1].position;
            const Vec2 d = frame.spriteVertices[c.firstVertex + i + 2].position;
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return area;
}

}  // namespace

TEST_F(UiTest, FilledImagesDrawOnlyTheirFraction) {
    NullRenderer renderer(1280, 720);
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeWidget("Bar", canvas, {0, 0}, {400, 40});  // x 440..840, y 340..380
    bar->filled = true;
    // Expected rects are in screen pixels with y running down. The right quarter is 400 * 0.25 =
    // 100 wide and starts at 840 - 100 = 740; the bottom half starts at y 360, the top half at
    // 340.
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect expected;
    } cases[] = {
        {"left quarter", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {440, 340, 100, 40}},
        {"right quarter", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {740, 340, 100, 40}},
        {"bottom half", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {440, 360, 400, 20}},
        {"top half", FillMethod::Vertical, FillOrigin::Top, 0.5f, {440, 340, 400, 20}},
        {"full", FillMethod::Horizontal, FillOrigin::Left, 1.0f, {440, 340, 400, 40}},
    };
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->SetFillAmount(c.amount);
        renderer.BeginFrame(Camera{});
        UiSystem::Draw(renderer);
        renderer.EndFrame();
        const auto& overlay = renderer.LastFrame().overlay;
        // An assert, because the lines below index the first command. One command also means the
        // empty part of the bar is not drawn.
        ASSERT_EQ(overlay.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(overlay[0].rect.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(overlay[0].rect.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(overlay[0].rect.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(overlay[0].rect.height, c.expected.height) << c.what;
    }
    bar->SetFillAmount(-3);  // clamped to empty: nothing at all
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().overlay.empty());
}

TEST_F(UiTest, RadialFillSweepsFromItsOrigin) {
    // InsideFill is asked on a bare image with no canvas or layout: its arguments are fractions of
    // the rect, x to the right and y down, so (0.7, 0.2) lies in the upper right.
    Image dial;
    dial.filled = true;
    dial.fillMethod = FillMethod::Radial360;
    dial.fillOrigin = FillOrigin::RadialTop;
    dial.fillAmount = 0.25f;
    // Clockwise from the top a quarter covers the upper-right quadrant only.
    EXPECT_TRUE(dial.InsideFill(0.7f, 0.2f));
    EXPECT_FALSE(dial.InsideFill(0.3f, 0.2f));
    EXPECT_FALSE(dial.InsideFill(0.7f, 0.8f));
    // The same quarter now sweeps the other way, so the upper-left point is inside and the
    // upper-right one is not.
    dial.fillClockwise = false;
    EXPECT_TRUE(dial.InsideFill(0.3f, 0.2f));
    EXPECT_FALSE(dial.InsideFill(0.7f, 0.2f));

    // Drawn, a radial fill of a plain rect covers about its fraction of the area.
    NullRenderer renderer(1280, 720);
    Canvas* canvas = MakeCanvas();
    Image* cooldown = MakeWidget("Cooldown", canvas, {0, 0}, {320, 320});
    cooldown->filled = true;
    cooldown->fillMethod = FillMethod::Radial360;
    // The origin is left at its default, because the covered area does not depend on where the
    // sweep starts.
    for (const float amount : {0.25f, 0.6f}) {
        cooldown->fillAmount = amount;
        renderer.BeginFrame(Camera{});
        UiSystem::Draw(renderer);
        renderer.EndFrame();
        // The full square is 102400 square pixels, so a fill of 0.25 should draw about 25600. The
        // tolerance of 0.03 allows an error of 3072 square pixels either way.
        EXPECT_NEAR(DrawnArea(renderer) / (320.0f * 320.0f), amount, 0.03f);
    }
}

TEST_F(UiTest, SpritesDrawAsTheirShapes) {
    NullRenderer renderer(1280, 720);
    Canvas* canvas = MakeCanvas();
    Image* coin = MakeWidget("Coin", canvas, {0, 0}, {200, 100});
    coin->sprite = "UI/SmallGoldIcon";
    coin->preserveAspect = true;
    // Created after the coin, so it is drawn later and its command is the last in the overlay.
    Image* ring = MakeWidget("Ring", canvas, {0, 0}, {100, 100});
    ring->sprite = "UI/Ring";
    renderer.BeginFrame(Camera{});
    UiSystem::Draw(renderer);
    renderer.EndFrame();
    const auto& overlay = renderer.LastFrame().overlay;
    ASSERT_EQ(overlay.size(), 2u);
    // The coin keeps its square shape inside the wide rect: nothing drawn outside x 590..690.
    for (size_t i = 0; i + 1 < overlay.size(); ++i) {
        EXPECT_GE(overlay[i].rect.x, 590.0f - 0.01f);
        EXPECT_LE(overlay[i].rect.x + overlay[i].rect.width, 690.0f + 0.01f);
    }
    const auto& last = overlay.back();
    EXPECT_EQ(last.kind, Renderer::OverlayCommand::Kind::Circle);
    // The circle's rect.width is 50 for a widget 100 wide: half the width, as a radius would be.
    EXPECT_FLOAT_EQ(last.rect.width, 50.0f);
    EXPECT_FLOAT_EQ(last.thickness, 10.0f);
}

// Image sprites drawn as textured quads and fans, and their textures' lifetime.
#include <cmath>
#include <memory>

#include "UiTestFixture.h"
#include "platform/engine/Log.h"

using namespace wm;

namespace {

using Kind = Renderer::OverlayCommand::Kind;

// The registry is one shared instance reached through Main(), so it is reset before and after each
// test; a sprite registered or replaced by one test would otherwise be drawn by the next.
class SpriteDrawTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        Log::SetMuted(true);
        SpriteRegistry::Main().Reset();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The renderer is a member and outlives TearDown, so the sprites can still give their
        // textures back to it here.
        SpriteRegistry::Main().Reset();
        Log::SetMuted(false);
        UiTest::TearDown();
    }

    // Returns a reference into the renderer, not a copy, so read what you need from one frame
    // before drawing the next on the same renderer.
    const Renderer::FrameCommands& DrawFrame(NullRenderer& r) {
        r.BeginFrame(Camera{});
        UiSystem::Draw(r);
        r.EndFrame();
        return r.LastFrame();
    }

    // Compares side by side within 0.001 px or uv units, so a failure names both the case and the
    // side that is off.
    static void ExpectRect(const Rect& got, const Rect& want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
        EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
        EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
    }

    // Same size as the fixture's screen, so the overlay rects can be checked directly as screen
    // pixels.
    NullRenderer renderer{1280, 720};
    Canvas* canvas = nullptr;
};

TEST_F(SpriteDrawTest, StraightFillsCutTheQuadAndItsTextureAlike) {
    // Offset {0, 0} puts the widget's centre on the screen's at (640, 360), so its left edge is
    // 640 - 200 = 440 and its top 360 - 20 = 340.
    Image* bar = MakeWidget("Bar", canvas, {0, 0}, {400, 40});  // x 440..840, y 340..380
    bar->sprite = "UI/GradientH";
    // Rect and uv must lose the same share from the same side, or the picture would be squeezed
    // instead of cut. For the right quarter, x starts at 440 + 0.75 * 400 = 740 and u at 0.75. Y
    // runs down, so the bottom half starts at 340 + 20 = 360 with v at 0.5.
    struct Case {
        const char* what;
        bool filled;
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect rect, uv;
    } cases[] = {
        {"unfilled", false, FillMethod::Horizontal, FillOrigin::Left, 0.25f, {440, 340, 400, 40}, {0, 0, 1, 1}},
        {"left quarter", true, FillMethod::Horizontal, FillOrigin::Left, 0.25f, {440, 340, 100, 40}, {0, 0, 0.25f, 1}},
        {"right quarter", true, FillMethod::Horizontal, FillOrigin::Right, 0.25f, {740, 340, 100, 40},
         {0.75f, 0, 0.25f, 1}},
        {"bottom half", true, FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {440, 360, 400, 20}, {0, 0.5f, 1, 0.5f}},
        {"top half", true, FillMethod::Vertical, FillOrigin::Top, 0.5f, {440, 340, 400, 20}, {0, 0, 1, 0.5f}},
        {"full", true, FillMethod::Vertical, FillOrigin::Top, 1.0f, {440, 340, 400, 40}, {0, 0, 1, 1}},
    };
    // One widget serves all rows, so each row sets all four fill fields. The unfilled row keeps an
    // amount of 0.25 and still expects the whole quad: the amount counts only while filled is
    // true.
    for (const Case& c : cases) {
        bar->filled = c.filled;
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->SetFillAmount(c.amount);
        const auto& frame = DrawFrame(renderer);
        ASSERT_EQ(frame.overlay.size(), 1u) << c.what;
        EXPECT_EQ(frame.overlay[0].kind, Kind::Sprite) << c.what;
        ExpectRect(frame.overlay[0].rect, c.rect, c.what);
        ExpectRect(frame.overlay[0].uv, c.uv, c.what);
    }
}

TEST_F(SpriteDrawTest, RadialFillsAreFansMatchingTheFillTest) {
    Image* dial = MakeWidget("Dial", canvas, {0, 0}, {200, 100});  // x 540..740, y 310..410
    dial->sprite = "UI/Circle";
    dial->filled = true;
    dial->fillMethod = FillMethod::Radial360;
    // The rows mix origins, both directions and amounts on either side of one half, so that sweeps
    // past 180 degrees are covered too.
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
    } cases[] = {{FillOrigin::RadialTop, true, 0.25f},   {FillOrigin::RadialTop, false, 0.3f},
                 {FillOrigin::RadialBottom, true, 0.6f}, {FillOrigin::RadialRight, false, 0.9f},
                 {FillOrigin::RadialLeft, true, 0.05f},  {FillOrigin::RadialLeft, false, 0.5f}};
    for (const Case& c : cases) {
        dial->fillOrigin = c.origin;
        dial->fillClockwise = c.clockwise;
        dial->SetFillAmount(c.amount);
        const auto& frame = DrawFrame(renderer);
        ASSERT_EQ(frame.overlay.size(), 1u);
        ASSERT_EQ(frame.overlay[0].kind, Kind::SpriteTriangles);
        const auto& cmd = frame.overlay[0];
        float area = 0;
        // Vertices come as separate triangles, three at a time, starting at the command's
        // firstVertex in an array that belongs to the frame.
        for (size_t i = 0; i < cmd.vertexCount; i += 3) {
            const SpriteVertex* t = &frame.spriteVertices[cmd.firstVertex + i];
            Vec2 centroid{0, 0};
            for (int k = 0; k < 3; ++k) {
                // Texture coordinates follow the corners across the picture rect.
                EXPECT_NEAR(t[k].uv.x, (t[k].position.x - 540) / 200, 1e-4f);
                EXPECT_NEAR(t[k].uv.y, (t[k].position.y - 310) / 100, 1e-4f);
                // The centroid is well inside its triangle, so rounding along the fill's edges
                // cannot decide the InsideFill check. It is kept in uv because InsideFill takes
                // coordinates from 0 to 1.
                centroid += t[k].uv / 3.0f;
            }
            EXPECT_TRUE(dial->InsideFill(centroid.x, centroid.y)) << c.amount;
            // Half the cross product of two edges is a triangle's area, and abs makes the winding
            // irrelevant. In uv the whole rect has area 1, so the sum is the share covered;
            // overlapping triangles would push it above the count below.
            area += std::abs((t[1].uv.x - t[0].uv.x) * (t[2].uv.y - t[0].uv.y) -
                             (t[2].uv.x - t[0].uv.x) * (t[1].uv.y - t[0].uv.y)) * 0.5f;
        }
        // The sweep is by angle, so on a square the area is not the amount: count it.
        int inside = 0;
        // Samples sit at cell centres, 90000 in all, so the tolerance of 0.005 allows a difference
        // of 450 samples.
        const int n = 300;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) inside += dial->InsideFill((x + 0.5f) / n, (y + 0.5f) / n);
        EXPECT_NEAR(area, float(inside) / (n * n), 0.005f) << "origin " << int(c.origin) << " amount " << c.amount;
    }
    // A quarter clockwise from the top: centre, top middle, top-right corner, right middle.
    dial->fillOrigin = FillOrigin::RadialTop;
    dial->fillClockwise = true;
    dial->SetFillAmount(0.25f);
    // The corner (1, 0) has to be a point of its own: a straight edge from (0.5, 0) to (1, 0.5)
    // would cut off 0.5 * 0.5 / 2 = 0.125 of the rect.
    const std::vector<Vec2> outline = dial->RadialOutline();
    const Vec2 want[] = {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}};
    // Stops here on a wrong count, because the loop indexes four points.
    ASSERT_EQ(outline.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(outline[i].x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(outline[i].y, want[i].y, 1e-5f) << i;
    }
}

TEST_F(SpriteDrawTest, RoundedRectsKeepRoundCornersOnAnyProportions) {
    Image* button = MakeWidget("Button", canvas, {0, 0}, {300, 60});  // x 490..790, y 330..390
    button->sprite = "UI/RoundRect";  // corners 0.2 of the shorter side: 12 px here
    const auto& frame = DrawFrame(renderer);
    // The nine pieces form a 3 by 3 grid in row order, so 0 is the top-left corner, 4 the middle
    // and 8 the bottom-right corner. The middle is what two 12 px corners leave: 300 - 24 = 276 by
    // 60 - 24 = 36.
    ASSERT_EQ(frame.overlay.size(), 9u);
    ExpectRect(frame.overlay[0].rect, {490, 330, 12, 12}, "top-left corner");
    ExpectRect(frame.overlay[0].uv, {0, 0, 0.2f, 0.2f}, "top-left corner uv");
    ExpectRect(frame.overlay[4].rect, {502, 342, 276, 36}, "middle");
    ExpectRect(frame.overlay[8].uv, {0.8f, 0.8f, 0.2f, 0.2f}, "bottom-right corner uv");

    // Filled halfway from the left, the right-hand column goes and the middle is cut.
    button->filled = true;
    // The cut falls at 490 + 150 = 640. The right-hand column starts at 778, beyond the cut, so
    // two columns of three rows remain.
    button->SetFillAmount(0.5f);
    const auto& half = DrawFrame(renderer);
    ASSERT_EQ(half.overlay.size(), 6u);
    float right = 0;
    for (const auto& c : half.overlay) right = std::max(right, c.rect.x + c.rect.width);
    EXPECT_FLOAT_EQ(right, 640);
    // With two columns left, index 1 is still the top edge. It keeps 640 - 502 = 138 of its 276
    // px, so its uv width drops from 0.6 to 0.3.
    ExpectRect(half.overlay[1].uv, {0.2f, 0, 0.6f * 138 / 276, 0.2f}, "cut top edge uv");
}

TEST_F(SpriteDrawTest, TintGroupAlphaAndAspectReachTheSprite) {
    Image* coin = MakeWidget("Coin", canvas, {0, 0}, {200, 100});
    coin->sprite = "UI/SmallGoldIcon";
    // The largest square in 200x100 has a side of 100; centred on x 640 it starts at 590.
    coin->preserveAspect = true;
    coin->color = Color(1, 0.5f, 0.5f, 0.8f);
    // The group's alpha multiplies the tint's, 0.8 * 0.5 = 0.4, and leaves red, green and blue
    // alone.
    coin->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const auto& frame = DrawFrame(renderer);
    ASSERT_EQ(frame.overlay.size(), 1u);
    ExpectRect(frame.overlay[0].rect, {590, 310, 100, 100}, "square coin in a wide rect");
    EXPECT_EQ(frame.overlay[0].color, Color(1, 0.5f, 0.5f, 0.4f));
}

TEST_F(SpriteDrawTest, APlainRectDialUsesTheWhiteSprite) {
    Image* dial = MakeWidget("Dial", canvas, {0, 0}, {100, 100});
    dial->color = Color::Red();
    dial->filled = true;
    dial->fillMethod = FillMethod::Radial360;
    // No sprite is named here, yet the fan's vertices carry texture coordinates, so the draw has
    // to fall back on a texture that leaves the tint as it is.
    dial->SetFillAmount(0.5f);
    const auto& frame = DrawFrame(renderer);
    ASSERT_EQ(frame.overlay.size(), 1u);
    EXPECT_EQ(frame.overlay[0].kind, Kind::SpriteTriangles);
    EXPECT_EQ(frame.overlay[0].color, Color::Red());
    EXPECT_EQ(frame.overlay[0].texture, SpriteRegistry::Main().Get("UI/Solid").texture.Id());
}

TEST_F(SpriteDrawTest, TexturesAreMadeOncePerRendererAndGiveBackWithTheirSprite) {
    Image* a = MakeWidget("A", canvas, {-200, 0}, {64, 64});
    a->sprite = "UI/SmallGoldIcon";
    Image* b = MakeWidget("B", canvas, {200, 0}, {64, 64});
    b->sprite = "UI/SmallGoldIcon";
    Image* c = MakeWidget("C", canvas, {0, 0}, {64, 64});
    c->sprite = "UI/GradientV";
    // Repeated frames show that a texture is kept between draws and not uploaded again.
    for (int i = 0; i < 3; ++i) DrawFrame(renderer);
    EXPECT_EQ(renderer.TextureCount(), 2u);  // one per picture, however many draw it

    // A new picture under the same name frees the old texture and uploads its own.
    SpriteRegistry::Main().Register("UI/GradientV", SpriteRegistry::Main().Get("UI/GradientH"));
    // The count drops at Register itself, before another draw; what is left is the gold icon's
    // texture.
    EXPECT_EQ(renderer.TextureCount(), 1u);
    DrawFrame(renderer);
    EXPECT_EQ(renderer.TextureCount(), 2u);

    // Another renderer takes over: the textures move with the drawing.
    auto other = std::make_unique<NullRenderer>(1280, 720);
    DrawFrame(*other);
    EXPECT_EQ(other->TextureCount(), 2u);
    // Drawing on the second renderer also returned the first one's textures.
    EXPECT_EQ(renderer.TextureCount(), 0u);
    EXPECT_EQ(other->LastFrame().overlay.size(), 3u);

    // And one that is gone is simply forgotten.
    other.reset();
    // The sprites last drew with a renderer that no longer exists, so they must upload anew here
    // without calling back into it.
    const auto& frame = DrawFrame(renderer);
    EXPECT_EQ(frame.overlay.size(), 3u);
    SpriteRegistry::Main().Reset();
    EXPECT_EQ(renderer.TextureCount(), 0u);
}

TEST_F(SpriteDrawTest, WithoutTexturesPicturesAreCutIntoRects) {
    // A maximum size of 0 means no texture can be made, which forces the drawing made of plain
    // rects.
    renderer.SetMaxTextureSize(0);
    Image* coin = MakeWidget("Coin", canvas, {0, 0}, {200, 100});
    coin->sprite = "UI/SmallGoldIcon";
    coin->preserveAspect = true;
    // The dial covers the same 590..690 span as the coin's fitted square, so one pair of bounds
    // holds for the rects of both.
    Image* dial = MakeWidget("Dial", canvas, {0, 0}, {100, 100});
    dial->filled = true;
    dial->fillMethod = FillMethod::Radial360;
    dial->SetFillAmount(0.5f);
    for (int i = 0; i < 2; ++i) {
        const auto& frame = DrawFrame(renderer);
        // Two widgets giving more than two rects means that at least one of them was cut into
        // pieces.
        ASSERT_GT(frame.overlay.size(), 2u);
        for (const auto& cmd : frame.overlay) {
            EXPECT_EQ(cmd.kind, Kind::Rect);
            EXPECT_GE(cmd.rect.x, 590.0f - 0.01f);
            EXPECT_LE(cmd.rect.x + cmd.rect.width, 690.0f + 0.01f);
        }
    }
    EXPECT_EQ(renderer.TextureCount(), 0u);
}

}  // namespace

// Textures and sprite commands as the null renderer records them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PixelImage.h"

namespace wm {
namespace {

using Kind = Renderer::OverlayCommand::Kind;

// Every test gets its own null renderer with one valid 4x4 texture, so calls can be checked from
// the recorded commands without a display.
class SpriteCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        texture = renderer.CreateTexture(PixelImage(4, 4));
    }
    void TearDown() override { Log::SetMuted(false); }

    NullRenderer renderer{800, 600};
    TextureId texture = kNoTexture;
};

// Mixes five kinds of overlay call and checks that they come back as one list in call order, since
// that order decides what ends up on top.
TEST_F(SpriteCommandsTest, SpritesKeepTheirPlaceAmongTheOtherOverlayCalls) {
    ASSERT_NE(texture, kNoTexture);
    renderer.BeginFrame(Camera{});
    renderer.DrawRect({0, 0, 10, 10}, Color::Red());
    // The last argument is the part of the texture to show: starting a quarter of the way in and
    // half the width wide, over the full height.
    renderer.DrawSprite({5, 6, 70, 80}, texture, Color(1, 1, 1, 0.5f), {0.25f, 0, 0.5f, 1});
    renderer.DrawText("x", 1, 2, 12, Color::White());
    const SpriteVertex tri[3] = {{{0, 0}, {0, 0}}, {{10, 0}, {1, 0}}, {{0, 20}, {0, 1}}};
    renderer.DrawSpriteTriangles(texture, tri, Color(0, 1, 0));
    renderer.DrawCircle({3, 3}, 2, Color::White());
    renderer.EndFrame();

    const auto& frame = renderer.LastFrame();
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(frame.overlay.size(), 5u);
    const Kind order[] = {Kind::Rect, Kind::Sprite, Kind::Text, Kind::SpriteTriangles, Kind::Circle};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(frame.overlay[i].kind, order[i]) << i;
    const auto& sprite = frame.overlay[1];
    EXPECT_EQ(sprite.texture, texture);
    EXPECT_FLOAT_EQ(sprite.rect.width, 70);
    EXPECT_FLOAT_EQ(sprite.uv.x, 0.25f);
    EXPECT_FLOAT_EQ(sprite.uv.width, 0.5f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    const auto& fan = frame.overlay[3];
    EXPECT_EQ(fan.vertexCount, 3u);
    ASSERT_EQ(frame.spriteVertices.size(), 3u);
    // Corners of triangle commands live in one list for the whole frame, and a command refers to
    // its share by firstVertex and vertexCount. Offset 2 is the third corner, whose uv is (0, 1).
    EXPECT_FLOAT_EQ(frame.spriteVertices[fan.firstVertex + 2].uv.y, 1);
    // Bounds of the corners, for anything that wants to know where it lands.
    EXPECT_FLOAT_EQ(fan.rect.width, 10);
    // The corners reach from 0 to 10 in x and from 0 to 20 in y, hence a rect of 10 by 20.
    EXPECT_FLOAT_EQ(fan.rect.height, 20);
    // The sprite statistic counts the DrawSprite call and the DrawSpriteTriangles call alike.
    EXPECT_EQ(renderer.LastFrameStats().sprites, 2);

    // The next frame starts without the last frame's corners.
    renderer.BeginFrame(Camera{});
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastFrame().spriteVertices.empty());
}

// Six draw calls leave one command. The two with an unusable texture are counted as skipped; the
// zero-width, fully transparent and two-corner ones are dropped without being counted.
TEST_F(SpriteCommandsTest, UnknownTexturesAndEmptyShapesDrawNothing) {
    const TextureId gone = renderer.CreateTexture(PixelImage(2, 2));
    renderer.DestroyTexture(gone);
    EXPECT_FALSE(renderer.HasTexture(gone));
    const SpriteVertex two[2] = {};
    // The fourth corner is placed far out at (9, 9) so that it would stretch the recorded bounds
    // to 9 if it were kept; the expected width of 1 shows it was dropped first.
    const SpriteVertex four[4] = {{{0, 0}, {}}, {{1, 0}, {}}, {{0, 1}, {}}, {{9, 9}, {}}};
    renderer.BeginFrame(Camera{});
    renderer.DrawSprite({0, 0, 10, 10}, gone, Color::White());
    renderer.DrawSprite({0, 0, 10, 10}, kNoTexture, Color::White());
    renderer.DrawSprite({0, 0, 0, 10}, texture, Color::White());
    renderer.DrawSprite({0, 0, 10, 10}, texture, Color::Clear());
    renderer.DrawSpriteTriangles(texture, two);
    renderer.DrawSpriteTriangles(texture, four);  // the stray fourth corner is dropped
    renderer.EndFrame();
    const auto& frame = renderer.LastFrame();
    ASSERT_EQ(frame.overlay.size(), 1u);
    EXPECT_EQ(frame.overlay[0].vertexCount, 3u);
    EXPECT_FLOAT_EQ(frame.overlay[0].rect.width, 1);
    EXPECT_EQ(renderer.LastFrameStats().skipped, 2);
}

TEST_F(SpriteCommandsTest, EmptyOrOversizedPicturesAreRefused) {
    EXPECT_EQ(renderer.CreateTexture(PixelImage()), kNoTexture);
    renderer.SetMaxTextureSize(64);
    // One side over the limit is enough for refusal, though the other is only 8. The 64x64 picture
    // below shows that the limit itself is still allowed.
    EXPECT_EQ(renderer.CreateTexture(PixelImage(65, 8)), kNoTexture);
    const TextureId ok = renderer.CreateTexture(PixelImage(64, 64));
    EXPECT_NE(ok, kNoTexture);
    EXPECT_NE(ok, texture);  // ids are never handed out twice
    // Only the fixture's texture and the accepted one count; refused pictures leave nothing
    // behind.
    EXPECT_EQ(renderer.TextureCount(), 2u);
}

// A serial lets code ask whether a renderer still exists without touching a pointer that may
// dangle: the lookup gives the object while it lives and null once it is destroyed.
TEST_F(SpriteCommandsTest, RenderersAreFoundBySerialOnlyWhileTheyLive) {
    auto other = std::make_unique<NullRenderer>();
    const uint64_t serial = other->Serial();
    EXPECT_NE(serial, renderer.Serial());
    EXPECT_EQ(Renderer::FindBySerial(serial), other.get());
    EXPECT_EQ(Renderer::FindBySerial(renderer.Serial()), &renderer);
    other.reset();
    EXPECT_EQ(Renderer::FindBySerial(serial), nullptr);
}

}  // namespace
}  // namespace wm

/*
 * Checks the floating texts shown over the arena: damage numbers pinned to a world point and popup
 * messages at the screen centre. Pop takes an idle text from the pool for its type, sets its
 * words, colour and size and lists it as active; its tweens then run out and it goes back to the
 * pool. The scene needs a tagged main camera and a canvas, since damage texts are projected from
 * the world to the screen. The last test covers a separate text that is not pooled and destroys
 * itself.
 */
#include <gtest/gtest.h>

#include "platform/render/CameraComponent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiProjection.h"
#include "presentation/DamageText.h"
#include "presentation/FloatingTextComponent.h"
#include "presentation/PopupText.h"
#include "presentation/PresentationFixture.h"

namespace wm {
namespace {

class FloatingTextTest : public test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // A top-down camera looking at the arena centre.
        GameObject* cam = GameObject::Create("Main Camera");
        // The camera is made and tagged before the text component, which has to pick it up as its
        // mainCamera.
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 30, -20});
        cam->transform().LookAt({0, 0, 0});
        camera = cam->AddComponent<CameraComponent>();

        GameObject* hud = GameObject::Create("InGame");
        hud->AddComponent<Canvas>();
        texts = hud->AddComponent<FloatingTextComponent>();
        UiSystem::Layout();
    }
    // Casts across from the interface to the component base that the text objects also have. The
    // result is dereferenced at once, so pass only a text that Pop really returned.
    Text& Label(IFloatText* t) { return *dynamic_cast<Component*>(t)->GetComponent<Text>(); }
    GameObject* Object(IFloatText* t) { return dynamic_cast<Component*>(t)->gameObject(); }

    CameraComponent* camera = nullptr;
    FloatingTextComponent* texts = nullptr;
};

TEST_F(FloatingTextTest, BothPoolsAreMadeUpFrontUnderTheCanvas) {
    EXPECT_EQ(texts->DamageTextPool->IdleCount(), 20);
    EXPECT_EQ(texts->PopupTextPool->IdleCount(), 20);
    EXPECT_EQ(texts->transform().ChildCount(), 40u);
    EXPECT_EQ(texts->mainCamera.Get(), camera);
}

TEST_F(FloatingTextTest, DamageTextSitsOverItsWorldPointThenShrinksAwayInASecond) {
    const Vec3 hit{4, 1, 3};
    IFloatText* t = texts->Pop(FloatingType::Damage, "125", hit, Color::Red(), 40);
    ASSERT_NE(t, nullptr);
    Text& label = Label(t);
    EXPECT_EQ(label.text, "125");
    EXPECT_FLOAT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.color, Color::Red());
    EXPECT_TRUE(Object(t)->ActiveSelf());

    // No frame has passed since Pop, so the layout is run by hand before the rectangle is read.
    UiSystem::Layout();
    // The size must match the screen size set in the base fixture, or the expected point would
    // belong to another screen.
    const Vec2 expected = camera->ToCamera(1280, 720).WorldToScreen(hit);
    const Rect& r = label.ScreenRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, expected.x, 0.5f);
    EXPECT_NEAR(r.y + r.height * 0.5f, expected.y, 0.5f);

    Seconds(0.5);
    EXPECT_LT(label.color.a, 1.0f);
    EXPECT_LT(Object(t)->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(texts->activeList.size(), 1u);
    // 0.5 + 0.52 = 1.02 s, just past the one-second life.
    Seconds(0.52);
    EXPECT_TRUE(texts->activeList.empty());
    EXPECT_FALSE(Object(t)->ActiveSelf());
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(texts->DamageTextPool->IdleCount(), 20);
}

TEST_F(FloatingTextTest, ReusedDamageTextStartsFreshAtFullSizeAndAlpha) {
    IFloatText* first = texts->Pop(FloatingType::Damage, "1", {}, Color::White(), 40);
    Seconds(1.1);
    IFloatText* again = texts->Pop(FloatingType::Damage, "2", {2, 0, 2}, Color(1, 1, 0), 60);
    ASSERT_EQ(again, first);
    // The first use left the label shrunk and faded, so alpha and scale have to be reset when it
    // is handed out again.
    EXPECT_FLOAT_EQ(Label(again).color.a, 1.0f);
    EXPECT_FLOAT_EQ(Object(again)->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Label(again).fontSize, 60);
    Seconds(0.5);
    EXPECT_EQ(texts->activeList.size(), 1u);  // the old use's tweens did not end it early
}

TEST_F(FloatingTextTest, PopupRisesFromTheCentreAndFadesOverThreeSeconds) {
    IFloatText* t = texts->Pop(FloatingType::Popup, "보스를 처치 하세요!", {40, 0, 40}, Color::White(), 80);
    ASSERT_NE(t, nullptr);
    Text& label = Label(t);
    EXPECT_EQ(label.offset, (Vec2{0, 0}));  // the world point is not used
    EXPECT_FLOAT_EQ(label.fontSize, 80);

    Seconds(2.1);
    // Screen y grows downwards, so a rise is negative. By 2.1 s the text has reached its height
    // but is still visible; after 3.1 s it is gone.
    EXPECT_NEAR(label.offset.y, -5.0f, 1e-3f);  // up, in screen terms
    EXPECT_GT(label.color.a, 0.0f);
    EXPECT_EQ(texts->activeList.size(), 1u);
    Seconds(1.0);
    EXPECT_TRUE(texts->activeList.empty());
    EXPECT_FALSE(Object(t)->ActiveSelf());
    EXPECT_EQ(texts->PopupTextPool->IdleCount(), 20);

    // Handed out again: back at the centre.
    IFloatText* again = texts->Pop(FloatingType::Popup, "x", {}, Color::White(), 50);
    EXPECT_EQ(again, t);
    EXPECT_EQ(Label(again).offset, (Vec2{0, 0}));
}

TEST_F(FloatingTextTest, ManyDamageTextsAtOnceGrowThePoolByABatch) {
    for (int i = 0; i < 21; ++i) texts->Pop(FloatingType::Damage, std::to_string(i), {}, Color::White(), 40);
    EXPECT_EQ(texts->activeList.size(), 21u);
    // The 21st text finds the pool of 20 empty, so 20 more are made: 40 - 21 = 19 stay idle, and
    // all 40 are idle after the texts end.
    EXPECT_EQ(texts->DamageTextPool->IdleCount(), 19);
    Seconds(1.1);
    EXPECT_EQ(texts->DamageTextPool->IdleCount(), 40);
}

TEST_F(FloatingTextTest, UnknownTypeShowsNothing) {
    LogCapture log;
    EXPECT_EQ(texts->Pop(static_cast<FloatingType>(7), "x", {}, Color::White(), 40), nullptr);
    EXPECT_TRUE(texts->activeList.empty());
    EXPECT_TRUE(log.Contains("unknown floating text type 7"));
}

TEST_F(FloatingTextTest, PointBehindTheCameraIsKeptOffScreenForItsLifetime) {
    // The camera at (0, 30, -20) looks along (0, -30, 20). This point lies at (0, 10, -40) from
    // it, and the dot product, -300 - 800, is negative, so it is behind. Projected without a
    // check, such a point could land on the screen mirrored.
    IFloatText* t = texts->Pop(FloatingType::Damage, "9", {0, 40, -60}, Color::White(), 40);
    UiSystem::Layout();
    const Rect& r = Label(t).ScreenRect();
    EXPECT_TRUE(r.x + r.width < 0 || r.y + r.height < 0);
    Seconds(1.1);
    EXPECT_TRUE(texts->activeList.empty());
}

TEST_F(FloatingTextTest, OneOffTextRemovesItselfAfterItsTime) {
    GameObject* obj = GameObject::Create("Floating");
    obj->AddComponent<FloatingText>()->DestroyTime = 0.5f;
    // The id is kept because the object is destroyed, not pooled; a lookup by id gives null
    // afterwards, where a pointer would dangle.
    const uint64_t id = obj->Id();
    Seconds(0.4);
    EXPECT_NE(GameObject::FromId(id), nullptr);
    Seconds(0.2);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
}

}  // namespace
}  // namespace wm

/*
 * Tests the fill bar and the overlay bar that floats over a car, using real widgets, a canvas and
 * an overhead camera. SetUp builds a bar from its template under the canvas, and the tests then
 * change values and step time with Seconds or Frame, because fills ease towards their target and
 * the overlay follows its car from frame to frame. The overlay is built by its own test and needs
 * the camera for its screen position.
 */
#include "UiScreensFixture.h"

#include "platform/engine/Templates.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiProjection.h"
#include "presentation/OverlayHealthBar.h"
#include "ui/hpbar/HpBar.h"

namespace wm::test {
namespace {

class HpBarTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        camera = AddOverheadCamera();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Instantiate looks the bar up by kTemplatePath, so the template has to be registered
        // first.
        HpBar::RegisterTemplate();
        GameObject* obj = Templates::Instantiate(HpBar::kTemplatePath, &canvas->transform());
        obj->SetActive(true);
        bar = obj->GetComponent<HpBar>();
    }
    CameraComponent* camera = nullptr;
    HpBar* bar = nullptr;
};

TEST_F(HpBarTest, EasesToNewValuesAndLeavesAnUnchangedOneAlone) {
    ASSERT_NE(bar->barImage, nullptr);
    bar->SetFillAmount(1);
    // The new bar already stands at 1, so asking for 1 starts no tween.
    EXPECT_FALSE(TweenManager::IsTweening(static_cast<const Component*>(bar->barImage)));
    bar->SetFillAmount(0.25f);
    EXPECT_TRUE(TweenManager::IsTweening(static_cast<const Component*>(bar->barImage)));
    Seconds(0.25);
    EXPECT_NEAR(bar->barImage->fillAmount, 0.25f, 1e-4f);
    bar->SetFillAmount(0.25f);
    EXPECT_FALSE(TweenManager::IsTweening(static_cast<const Component*>(bar->barImage)));
}

TEST_F(HpBarTest, RemoveHandsTheBarToItsOwner) {
    bar->RemoveHpBar();  // no owner yet: nothing happens
    HpBar* returned = nullptr;
    bar->Init([&](HpBar* b) { returned = b; });
    bar->RemoveHpBar();
    EXPECT_EQ(returned, bar);
}

TEST_F(HpBarTest, OverlayBarShowsNameAndGradientAndFloatsOverTheCar) {
    GameObject* car = GameObject::Create("Rival");
    OverlayHealthBar* overlay = OverlayHealthBar::Build(&car->transform());
    overlay->Init(1, "Rex");
    EXPECT_EQ(overlay->nameText->text, "Rex");
    EXPECT_EQ(overlay->healthSlider->Value(), 1.0f);
    overlay->SetHealth(0);
    EXPECT_EQ(overlay->healthSlider->Value(), 0.0f);
    EXPECT_EQ(overlay->fill->color, overlay->gradient.Evaluate(0));

    car->transform().SetPosition({5, 0, 2});
    Frame();
    ASSERT_TRUE(overlay->Shown());
    UiSystem::Layout();
    const Rect& r = overlay->Bar()->ScreenRect();
    // The target is the car's x and z raised to the overlay's height; the bar is centred on it and
    // its y + height edge rests there, within half a pixel.
    const Vec2 expected =
        WorldToScreenPoint(camera->ToCamera(1280, 720), {5, overlay->height, 2}, {1280, 720}).position;
    EXPECT_NEAR(r.x + r.width * 0.5f, expected.x, 0.5f);
    EXPECT_NEAR(r.y + r.height, expected.y, 0.5f);

    car->transform().SetPosition({0, 0, -40});  // behind the camera
    Frame();
    EXPECT_FALSE(overlay->Shown());
}

}  // namespace
}  // namespace wm::test

/*
 * Checks the markers ObjectInfoPanel draws for a boss: a health bar over it while it is in view,
 * an arrow at the screen edge while it is not. PlaceBoss moves the boss, makes it the spawner's
 * curBoss and runs a frame, in which the panel takes a marker from a pool and links it to the
 * boss. The tests then compare that link, the active lists and the pools' idle counts, since a
 * marker handed out may not also be idle.
 */
#include "UiScreensFixture.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/UiProjection.h"
#include "ui/hpbar/HpBar.h"
#include "ui/overlay/Arrow.h"
#include "ui/overlay/ObjectInfoPanel.h"

namespace wm::test {
namespace {

// The marker panel on a full-screen canvas, a camera looking down at the origin, and a
// boss known to a spawner that is never started (only its curBoss is read).
class OverlayTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        camera = AddOverheadCamera();

        GameObject* idle = GameObject::Create("Idle", nullptr, false);
        spawner = idle->AddComponent<EnemySpawner>();
        boss = GameObject::Create("Boss", &idle->transform())->AddComponent<EnemyController>();
        // 30 of 120 is a fill of 0.25, which a float holds exactly, so the bar test can compare
        // with EXPECT_EQ.
        boss->curHp = 30;
        boss->maxHp = 120;

        GameObject* canvas = GameObject::Create("OverlayCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* panelObj = GameObject::Create("ObjectInfoPanel", &canvas->transform());
        panelObj->AddComponent<Widget>()->Stretch();
        panel = panelObj->AddComponent<ObjectInfoPanel>();
        // Spawner and camera are wired before the first frame, because the panel starts in it.
        panel->enemySpawner = spawner;
        panel->m_cam = camera;
        Frame();  // starts the pools
        // At height 0 the bar belongs right on the projected boss position, so the tests need no
        // offset of their own.
        panel->hpBarHeight = 0;
    }
    void PlaceBoss(Vec3 p) {
        boss->transform().SetPosition(p);
        spawner->curBoss = boss;
        Frame();
    }
    GameObject* ArrowObj() const { return boss->Arrow; }
    GameObject* BarObj() const { return boss->HpBar; }
    // Where a widget's pivot is drawn, in screen pixels.
    static Vec2 Drawn(const GameObject* obj) {
        // Brings the rectangles up to date before one is read. The pivot is a fraction of the
        // size: a rectangle at x 600, 80 wide, with pivot 0.5 gives 640.
        UiSystem::Layout();
        const Widget* w = obj->GetComponent<Widget>();
        const Rect& r = w->ScreenRect();
        return {r.x + r.width * w->pivot.x, r.y + r.height * w->pivot.y};
    }

    CameraComponent* camera = nullptr;
    EnemySpawner* spawner = nullptr;
    EnemyController* boss = nullptr;
    ObjectInfoPanel* panel = nullptr;
};

TEST_F(OverlayTest, EdgeArrowRidesTheInnerRectangleTowardTheBoss) {
    // The inner rectangle reaches 0.9 of half the screen: 0.9 * 640 = 576 sideways and 0.9 * 360 =
    // 324 up and down. Points are measured from the centre with y upwards, and the angle is 0 for
    // up and -90 for right. The first point, 300 above the centre, lies inside the rectangle and
    // is still pushed out to 324.
    const Vec2 screen{1280, 720};
    const auto up = ObjectInfoPanel::EdgeOf({0, 300}, screen);
    EXPECT_NEAR(up.position.x, 0, 1e-3f);
    EXPECT_NEAR(up.position.y, 324, 1e-3f);
    EXPECT_NEAR(up.angle, 0, 1e-3f);
    const auto right = ObjectInfoPanel::EdgeOf({900, 0}, screen);
    EXPECT_NEAR(right.position.x, 576, 1e-3f);
    EXPECT_NEAR(right.position.y, 0, 1e-2f);
    EXPECT_NEAR(right.angle, -90, 1e-3f);
    const auto corner = ObjectInfoPanel::EdgeOf({-2000, -2000}, screen);
    // Down-left at 45 degrees meets the bottom edge first.
    EXPECT_NEAR(corner.position.x, -324, 1e-2f);
    EXPECT_NEAR(corner.position.y, -324, 1e-2f);
}

TEST_F(OverlayTest, NothingWithoutABoss) {
    Frame();
    EXPECT_EQ(BarObj(), nullptr);
    EXPECT_EQ(ArrowObj(), nullptr);
    EXPECT_EQ(panel->hpBarPool->IdleCount(), ObjectInfoPanel::kPoolSize);
}

TEST_F(OverlayTest, OnScreenBossGetsAPooledBarOverIt) {
    PlaceBoss({3, 0, 2});
    ASSERT_NE(BarObj(), nullptr);
    EXPECT_TRUE(BarObj()->ActiveSelf());
    EXPECT_EQ(ArrowObj(), nullptr);
    EXPECT_EQ(panel->hpBarActiveList.size(), 1u);
    EXPECT_EQ(panel->hpBarPool->IdleCount(), ObjectInfoPanel::kPoolSize - 1);
    EXPECT_EQ(BarObj()->GetComponent<HpBar>()->fillAmount, 0.25f);
    const Vec2 expected = WorldToScreenPoint(camera->ToCamera(1280, 720), {3, 0, 2}, {1280, 720}).position;
    EXPECT_NEAR(Drawn(BarObj()).x, expected.x, 0.5f);
    EXPECT_NEAR(Drawn(BarObj()).y, expected.y, 0.5f);
    // The same bar every frame.
    GameObject* first = BarObj();
    // Another frame must keep the bar already linked to the boss; taking a new one per frame would
    // drain the pool.
    Frame();
    EXPECT_EQ(BarObj(), first);
    EXPECT_EQ(panel->hpBarActiveList.size(), 1u);
}

TEST_F(OverlayTest, OffScreenBossGetsAnArrowAndComingIntoViewSwapsItForTheBar) {
    PlaceBoss({300, 0, 0});  // far to the right
    ASSERT_NE(ArrowObj(), nullptr);
    EXPECT_TRUE(ArrowObj()->ActiveSelf());
    const Vec2 at = Drawn(ArrowObj());
    // The screen centre at 640 plus the inner rectangle's half width of 576 puts the arrow at x
    // 1216.
    EXPECT_NEAR(at.x, 640 + 576, 1.0f);
    const Vec2 tip = ArrowObj()->GetComponent<ArrowMark>()->TipDirection();
    EXPECT_GT(tip.x, 0.9f);

    // The camera turns toward the boss: bar in, arrow out, in the same frame.
    camera->transform().SetPosition({300, 20, -20});
    camera->transform().LookAt({300, 0, 0});
    Frame();
    ASSERT_NE(BarObj(), nullptr);
    EXPECT_TRUE(BarObj()->ActiveSelf());
    EXPECT_FALSE(ArrowObj()->ActiveSelf());
}

TEST_F(OverlayTest, BossBehindTheCameraIsMirroredBeforeTheEdge) {
    // Behind the camera and to its left: seen mirrored, the arrow must still say "left".
    PlaceBoss({-30, 20, -60});
    ASSERT_NE(ArrowObj(), nullptr);
    EXPECT_LT(Drawn(ArrowObj()).x, 640);
    EXPECT_LT(ArrowObj()->GetComponent<ArrowMark>()->TipDirection().x, 0);
}

TEST_F(OverlayTest, MenuReturnAndHidingGiveEverythingBackAndFreeTheBoss) {
    PlaceBoss({3, 0, 2});
    ASSERT_NE(BarObj(), nullptr);
    // No frame runs between this event and the checks, because curBoss is still set and an update
    // could hand out a bar again.
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, nullptr);
    EXPECT_TRUE(panel->hpBarActiveList.empty());
    EXPECT_EQ(panel->hpBarPool->IdleCount(), ObjectInfoPanel::kPoolSize);
    EXPECT_EQ(BarObj(), nullptr);  // a reused enemy object must not keep a pooled bar

    PlaceBoss({300, 0, 0});
    ASSERT_NE(ArrowObj(), nullptr);
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(panel->arrowActiveList.empty());
    EXPECT_EQ(ArrowObj(), nullptr);
}

TEST_F(OverlayTest, RemovingAnArrowNotHandedOutChangesNothing) {
    Arrow* arrow = panel->ArrowPop();
    ASSERT_NE(arrow, nullptr);
    arrow->RemoveArrow();
    EXPECT_TRUE(panel->arrowActiveList.empty());
    const int idle = panel->arrowPool->IdleCount();
    // A second return must not add the arrow twice, or the pool could later give the same arrow to
    // two owners.
    panel->ArrowRemove(arrow);  // already back
    EXPECT_EQ(panel->arrowPool->IdleCount(), idle);
}

TEST_F(OverlayTest, PoolsGrowWhenMoreThanABatchIsOut) {
    // One more than a batch makes the pool create a second batch. Once the bars are returned both
    // batches are idle, hence 2 * kPoolSize.
    for (int i = 0; i < ObjectInfoPanel::kPoolSize + 1; ++i) ASSERT_NE(panel->HpBarPop(), nullptr);
    EXPECT_EQ(panel->hpBarActiveList.size(), static_cast<size_t>(ObjectInfoPanel::kPoolSize + 1));
    panel->ResetHpBar();
    EXPECT_EQ(panel->hpBarPool->IdleCount(), 2 * ObjectInfoPanel::kPoolSize);
}

}  // namespace
}  // namespace wm::test

// Tweens driven by the engine's frame loop, on scene objects.
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace wm {
namespace {

// The manager and the time scale are static state that outlives a test body, so both are put back
// around every test here.
class TweenEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::Reset();
    }
    void TearDown() override {
        // Teardown mirrors setup: the manager is reset while the engine is still up, and the base
        // class goes last.
        TweenManager::Reset();
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
};

TEST_F(TweenEngineTest, GameTimeTweensStopAtScaleZeroAndRealTimeOnesRunOn) {
    float game = 0, real = 0;
    TweenManager::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    TweenManager::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    // At 0.02 s a frame this passes the 0.5 s duration in real time, while the first tween gets no
    // time at all and must leave `game` at exactly 0.
    Engine::StepFrames(30);  // 0.6 s of real time
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
    Time::SetTimeScale(1);
    Engine::StepFrames(30);
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenEngineTest, DestroyingTheLinkedObjectKillsItsTweensWithoutCallbacks) {
    GameObject* text = GameObject::Create("DamageText");
    int completed = 0;
    TweenScale(text->transform(), Vec3::Zero(), 1.0f).OnComplete([&] { ++completed; });
    Sequence seq = TweenManager::MakeSequence();
    seq.Append(TweenLocalMoveY(text->transform(), 5.0f, 1.0f));
    seq.AppendCallback([&] { ++completed; });
    // Five frames are 0.1 s, well inside both one-second animations, so the object is destroyed
    // while they are running.
    Engine::StepFrames(5);
    // The address of the transform is the key its tweens are found by.
    EXPECT_TRUE(TweenManager::IsTweening(&text->transform()));

    GameObject::Destroy(text);
    Engine::StepFrames(60);  // would have finished by now; must not touch freed memory
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0) << "the sequence goes with its object";
}

TEST_F(TweenEngineTest, PunchScaleSwingsAndReturnsToTheScaleItHad) {
    GameObject* button = GameObject::Create("BuyButton");
    button->transform().SetLocalScale(Vec3::One());
    TweenPunchScale(button->transform(), Vec3{0.2f, 0.2f, 0.2f}, 0.3f, 5, 1.0f);
    float biggest = 1;
    // Twenty frames are 0.4 s, longer than the 0.3 s punch, so the final check sees the settled
    // scale and demands it exactly.
    for (int i = 0; i < 20; ++i) {
        Engine::StepFrames(1);
        biggest = std::max(biggest, button->transform().LocalScale().x);
    }
    EXPECT_GT(biggest, 1.05f);
    EXPECT_EQ(button->transform().LocalScale(), Vec3::One());
}

TEST_F(TweenEngineTest, CompleteByTargetSnapsTheTransform) {
    GameObject* stand = GameObject::Create("Stand");
    TweenLocalRotate(stand->transform(), Quat::Euler(0, 160, 0), 1.0f).SetEase(Ease::OutElastic);
    TweenLocalMoveX(stand->transform(), -220.0f, 0.8f);
    Engine::StepFrames(3);
    // Both tweens have this transform as their target, so the count is 2, with only 0.06 s played.
    EXPECT_EQ(TweenManager::Complete(&stand->transform()), 2);
    EXPECT_NEAR(Quat::Angle(stand->transform().LocalRotation(), Quat::Euler(0, 160, 0)), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(stand->transform().LocalPosition().x, -220.0f);
}

}  // namespace
}  // namespace wm

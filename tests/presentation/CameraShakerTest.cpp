/*
 * Checks that camera and object shakes move their target, end by themselves and leave it exactly
 * where it was. Shakes are started by an event, by a direct call or by setting shared static
 * values; the tests then step the engine and compare the transform with the pose taken beforehand.
 */
#include "presentation/CameraShaker.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "presentation/CameraShakeEffectCore.h"

namespace wm {
namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        EventManager::clear();
        Time::SetTargetFrameRate(50);
        Time::SetTimeScale(1);
        Random::Seed(7);
        // Duration and amount are static, so a value left by one test would shake objects in the
        // next.
        CameraShakeEffectCore::ResetShared();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetLocalEulerAngles({60, 10, 0});
        shaker = cam->AddComponent<CameraShaker>();
        shaker->Init(200, {3, 3, 2});
        // One frame runs before the rest pose is read, so that pose is taken with the component
        // already in place. The tilted angles make it differ from a zero rotation.
        Engine::StepFrames(1);
        rest = cam->transform().LocalRotation();
    }
    void TearDown() override {
        Engine::Reset();
        EventManager::clear();
        CameraShakeEffectCore::ResetShared();
    }

    CameraShaker* shaker = nullptr;
    Quat rest;
};

TEST_F(CameraShakeTest, ShakeMovesTheCameraAndReturnsItExactly) {
    EventManager::emit(EVENT_TYPE::CAM_SHAKE, nullptr);
    EXPECT_TRUE(shaker->isShaking);
    float largest = 0;
    for (int i = 0; i < 10; ++i) {
        Engine::StepFrames(1);
        // Keeps the largest angle, since a single frame of a shake may happen to lie close to
        // rest.
        largest = std::max(largest, Quat::Angle(shaker->transform().LocalRotation(), rest));
    }
    EXPECT_GT(largest, 0.5f);
    Engine::StepGameSeconds(1);
    EXPECT_FALSE(shaker->isShaking);
    EXPECT_EQ(shaker->transform().LocalRotation(), rest);
}

TEST_F(CameraShakeTest, RequestsDuringAShakeAreIgnored) {
    int starts = 0;
    bool was = false;
    EventManager::emit(EVENT_TYPE::CAM_SHAKE, nullptr);
    for (int frame = 0; frame < 100; ++frame) {
        if (frame == 5) EventManager::emit(EVENT_TYPE::CAM_SHAKE, nullptr);  // 0.1 s later
        // Counts changes from still to shaking; a request that was queued and run after the first
        // shake would make it 2. The 100 frames cover 2 s.
        starts += shaker->isShaking && !was;
        was = shaker->isShaking;
        Engine::StepFrames(1);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(shaker->isShaking);
    EXPECT_EQ(shaker->transform().LocalRotation(), rest);
}

TEST_F(CameraShakeTest, NonPositiveForceNeverStartsAShake) {
    // A second Init replaces the force of 200 from SetUp.
    shaker->Init(0, {3, 3, 3});
    shaker->ShakeCameraForSecond(0.2f);
    EXPECT_FALSE(shaker->isShaking);
    EXPECT_EQ(shaker->transform().LocalRotation(), rest);
}

TEST_F(CameraShakeTest, PositionShakeDecaysAndSettlesOnTheStartPosition) {
    GameObject* obj = GameObject::Create("Rig");
    obj->transform().SetLocalPosition({1, 2, 3});
    obj->AddComponent<CameraShakeEffectCore>();
    CameraShakeEffectCore::shakeDuration = 0.5f;
    CameraShakeEffectCore::shakeAmount = 0.4f;
    Engine::StepFrames(1);
    EXPECT_LE(Vec3::Distance(obj->transform().LocalPosition(), {1, 2, 3}), 0.4f + 1e-4f);
    // One frame of 0.02 s takes 0.02 off the amount, a decay of 1 per second.
    EXPECT_NEAR(CameraShakeEffectCore::shakeAmount, 0.4f - 0.02f, 1e-5f);
    // With the first frame this makes 0.62 s, past the 0.5 s duration, and both values must then
    // be exactly 0, not slightly below.
    Engine::StepGameSeconds(0.6);
    EXPECT_EQ(CameraShakeEffectCore::shakeAmount, 0);
    EXPECT_EQ(CameraShakeEffectCore::shakeDuration, 0);
    EXPECT_EQ(obj->transform().LocalPosition(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace wm

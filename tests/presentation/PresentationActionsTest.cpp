/*
 * Covers three small components that act on their own object: one turns a label with the camera,
 * one blinks a canvas group, and one reports the end of a particle effect. Each test builds just
 * the objects it needs, steps the virtual clock and reads the result. No fixture of its own is
 * needed, so the shared one is used under another name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/Canvas.h"
#include "presentation/Billboard.h"
#include "presentation/BlinkAction.h"
#include "presentation/ParticleStopActionCallback.h"
#include "presentation/PresentationFixture.h"

namespace wm {
namespace {

using PresentationActions = test::PresentationTest;

TEST_F(PresentationActions, BillboardFacesTheWayTheCameraFacesWhereverItStands) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<CameraComponent>();
    cam->transform().SetPosition({0, 30, -20});
    cam->transform().LookAt({0, 0, 0});
    GameObject* left = GameObject::Create("Label");
    // Well off the camera's axis, so turning towards the camera's position would give a different
    // direction from copying the way it faces.
    left->transform().SetPosition({-25, 0, 10});
    left->AddComponent<Billboard>();
    Frames(1);
    const Vec3 want = cam->transform().Forward();
    const Vec3 got = left->transform().Forward();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(PresentationActions, BillboardWithoutACameraWaitsForOne) {
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<Billboard>();
    Frames(2);
    EXPECT_EQ(label->transform().Rotation(), Quat::Identity());
}

TEST_F(PresentationActions, BlinkFadesOutAndBackWhileShownAndRestsOpaqueWhenHidden) {
    GameObject* obj = GameObject::Create("Tap to start");
    obj->AddComponent<CanvasGroup>();
    obj->AddComponent<BlinkAction>();
    CanvasGroup* group = obj->GetComponent<CanvasGroup>();
    // Over each two seconds it goes fully out and fully back in, and keeps going.
    for (int round = 0; round < 2; ++round) {
        float lowest = 1, highest = 0;
        // 100 frames of 0.02 s make one two-second cycle. The lowest value starts at 1 and the
        // highest at 0, so the first sample replaces both.
        for (int frame = 0; frame < 100; ++frame) {
            Frames(1);
            lowest = std::min(lowest, group->alpha);
            highest = std::max(highest, group->alpha);
        }
        EXPECT_LT(lowest, 0.01f);
        EXPECT_GT(highest, 0.99f);
    }
    obj->SetActive(false);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // A tween left running would go on changing the alpha of the hidden group.
    EXPECT_FALSE(TweenManager::IsTweening(group));
}

TEST_F(PresentationActions, StopActionCallsBackOnceTheEffectHasEnded) {
    ParticleSettings burst;
    burst.duration = 0.1f;
    burst.emissionRate = 0;
    burst.bursts = {{0, 5}};
    // Equal limits give every particle a life of exactly 0.2 s, and with no steady emission the
    // burst is their one source.
    burst.startLifetimeMin = burst.startLifetimeMax = 0.2f;
    GameObject* obj = GameObject::Create("LevelUp");
    auto* system = obj->AddComponent<ParticleSystem>(burst);
    int calls = 0;
    obj->AddComponent<ParticleStopActionCallback>()->callBack = [&] { ++calls; };
    system->Play();
    // Emission has ended at 0.1 s but the particles still live, so there is no call yet. By 0.45 s
    // they are gone, and the call has come exactly once.
    Seconds(0.15);
    EXPECT_EQ(calls, 0);
    Seconds(0.3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wm

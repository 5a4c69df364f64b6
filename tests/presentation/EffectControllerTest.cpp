/*
 * Exercises the visual effect controller from request to return. A VFX_SHOWVFX event goes out on
 * the bus, the controller takes an idle effect from the pool for that type, places and activates
 * it, and the effect goes back to the same pool when its particles end. The tests follow one
 * balance between activeList and the pool's idle count, which shift against each other as effects
 * start and finish. Time moves by stepping frames, so each stage can be read at a known moment.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Templates.h"
#include "presentation/EffectController.h"
#include "presentation/ParticleSystemCallbacks.h"
#include "presentation/PresentationFixture.h"
#include "presentation/VFXEffects.h"

namespace wm {
namespace {

// The types that have a pool behind them. expPool stays null in these tests, so its effect is left
// out of the list.
constexpr VFXType kPooledTypes[] = {VFXType::BulletHit, VFXType::SkillItem, VFXType::ElectricExplosion,
                                    VFXType::CarHit};

class EffectControllerTest : public test::PresentationTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it clears the scene and the event bus, and would wipe
        // out a controller that was already made and listening.
        PresentationTest::SetUp();
        GameObject* obj = GameObject::Create("EffectController");
        // Away from the points the tests ask for, so a parked effect cannot be mistaken for one
        // that is playing.
        obj->transform().SetPosition({0, -50, 0});
        controller = obj->AddComponent<EffectController>();
        Frames(1);  // pools are built when it starts
    }
    // Goes through the bus rather than calling the controller, so the subscription is tested along
    // with the playing.
    void Show(VFXType type, Vec3 at) {
        EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, nullptr, VFXData(type, at, nullptr, nullptr));
    }
    EffectController* controller = nullptr;
};

TEST_F(EffectControllerTest, EveryFrequentEffectIsMadeUpFront) {
    EXPECT_EQ(controller->bulletHitParticlePool->IdleCount(), 100);
    EXPECT_EQ(controller->electricExplosionPool->IdleCount(), 10);
    EXPECT_EQ(controller->carHitPool->IdleCount(), 20);
    EXPECT_EQ(controller->skillItemPool->IdleCount(), 10);
    EXPECT_EQ(controller->expPool, nullptr);
    // 100 + 10 + 20 + 10: the controller has no children besides its pooled effects.
    EXPECT_EQ(controller->transform().ChildCount(), 140u);
    for (Transform* child : controller->transform().Children()) {
        EXPECT_FALSE(child->gameObject()->ActiveSelf());
        EXPECT_EQ(child->Position(), controller->transform().Position());
    }
}

TEST_F(EffectControllerTest, EachEffectPlaysWhereAskedAndGoesBackWhenItEnds) {
    for (VFXType type : kPooledTypes) {
        SCOPED_TRACE(VFXEffects::TypeName(type));
        EffectController::EffectPool* pool = controller->PoolOf(type);
        const int idle = pool->IdleCount();
        const Vec3 at{12, 0.5f, -7};
        Show(type, at);
        ASSERT_EQ(controller->activeList.size(), 1u);
        // The pointer stays usable after the effect ends, because the pool deactivates its objects
        // and keeps them instead of destroying them.
        ParticleSystemCallbacks* effect = controller->activeList[0];
        EXPECT_EQ(effect->type, type);
        EXPECT_TRUE(effect->gameObject()->ActiveSelf());
        EXPECT_EQ(effect->transform().Position(), at);
        EXPECT_EQ(pool->IdleCount(), idle - 1);
        Frames(1);
        ASSERT_NE(effect->particle, nullptr);
        EXPECT_GT(effect->particle->ParticleCount(), 0);

        // Short effects: gone within two seconds, back at the controller, inactive.
        Seconds(2);
        EXPECT_TRUE(controller->activeList.empty());
        EXPECT_FALSE(effect->gameObject()->ActiveSelf());
        EXPECT_EQ(effect->transform().Position(), controller->transform().Position());
        EXPECT_EQ(pool->IdleCount(), idle);
    }
}

TEST_F(EffectControllerTest, AnEffectReusedFromThePoolPlaysAtTheNewPoint) {
    Show(VFXType::CarHit, {1, 0, 1});
    ParticleSystemCallbacks* first = controller->activeList.at(0);
    Seconds(2);
    Show(VFXType::CarHit, {-30, 0, 40});
    ASSERT_EQ(controller->activeList.at(0), first);  // last handed back, first out
    EXPECT_EQ(first->transform().Position(), (Vec3{-30, 0, 40}));
    Frames(1);
    for (const ParticleVisual& p : first->particle->Visuals()) {
        // Particles left over from the first play at (1, 0, 1) would be about 50 units away from
        // here, far outside this limit.
        EXPECT_LT((p.position - Vec3{-30, 0, 40}).Length(), 5.0f);
    }
}

TEST_F(EffectControllerTest, ABurstBeyondThePoolGrowsItByABatch) {
    for (int i = 0; i < 101; ++i) Show(VFXType::BulletHit, {static_cast<float>(i), 0, 0});
    EXPECT_EQ(controller->activeList.size(), 101u);
    // The 101st request finds the pool empty, so 100 more are made and one is taken, leaving 99.
    // Once all have ended, 101 + 99 = 200 are idle: the pool keeps its larger size.
    EXPECT_EQ(controller->bulletHitParticlePool->IdleCount(), 99);
    Seconds(2);
    EXPECT_EQ(controller->bulletHitParticlePool->IdleCount(), 200);
}

TEST_F(EffectControllerTest, ASecondEndReportIsIgnored) {
    Show(VFXType::SkillItem, {});
    ParticleSystemCallbacks* effect = controller->activeList.at(0);
    controller->Remove(effect);
    // Without the guard, the same effect would sit in the pool twice, the count would be 11 and
    // two later requests could share one object.
    controller->Remove(effect);
    EXPECT_EQ(controller->skillItemPool->IdleCount(), 10);
    // Handed out once more, then twice from the pool: no copy of the same effect.
    EXPECT_NE(controller->Pop(VFXType::SkillItem), controller->Pop(VFXType::SkillItem));
}

TEST_F(EffectControllerTest, OtherTypesAndOtherPayloadsShowNothing) {
    LogCapture log;
    Show(VFXType::None, {});
    // A plain int as payload: the handler has to check what it was given before reading it as a
    // VFXData.
    EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, nullptr, 5);
    EXPECT_EQ(controller->Pop(static_cast<VFXType>(9)), nullptr);
    EXPECT_TRUE(controller->activeList.empty());
    EXPECT_TRUE(log.Contains("no pooled effect for None"));
    EXPECT_TRUE(log.Contains("not a VFXData"));
}

TEST_F(EffectControllerTest, StopCallbackRunsBeforeTheEffectIsHandedBack) {
    Show(VFXType::BulletHit, {});
    ParticleSystemCallbacks* effect = controller->activeList.at(0);
    bool stillListed = false;
    // Starts as false, so the test also fails if the callback never runs.
    effect->stopCallback = [&] { stillListed = controller->activeList.size() == 1; };
    Seconds(2);
    EXPECT_TRUE(stillListed);
    EXPECT_TRUE(controller->activeList.empty());
}

TEST_F(EffectControllerTest, DestroyedControllerStopsListening) {
    GameObject::Destroy(controller->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount(EVENT_TYPE::VFX_SHOWVFX), 0);
    Show(VFXType::BulletHit, {});  // must not reach the dead controller
}

}  // namespace
}  // namespace wm

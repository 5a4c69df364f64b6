/*
 * Drives the tween manager by hand, without an engine: a test creates tweens, passes chosen game
 * and real time steps to Update, then checks the values written, the callbacks run and the handles
 * left. Most tests go through a fixture whose float is at once the animated value and the target
 * key for Kill, Complete and IsTweening, and whose log records callback order. The manager is
 * static, so the fixture resets it before and after each test. The easing curves are checked
 * directly at the end, with no manager involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace wm {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Reset(); }
    void TearDown() override { TweenManager::Reset(); }

    // A float tween that writes into `value` and reads its start from it.
    Tween FadeTo(float end, float duration) {
        // The start comes from the getter, so it can be read late, when the tween really begins.
        // Setting the target to the address of `value` is what lets tests find this tween by
        // `&value`.
        return TweenManager::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetTarget(&value);
    }
    // A negative `real` means real time moves in step with game time. Zero is a genuine value and
    // is passed on as it is.
    static void Frames(int count, float dt, float real = -1.0f) {
        for (int i = 0; i < count; ++i) TweenManager::Update(dt, real < 0 ? dt : real);
    }

    float value = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdateNotInsideTheCall) {
    int completed = 0;
    FadeTo(1.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 0);

    // Even a frame with no game time passing finishes it.
    TweenManager::Update(0.0f, 0.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
    Frames(3, 0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, StartsFromTheValueWhenTheDelayEnds) {
    // The fifth frame ends the delay and reads 6 as the start. Five more frames are half of the
    // one-second run: 6 + (10 - 6) * 0.5 = 8. Had the start been read at creation, it would have
    // been 0.
    FadeTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 4.0f;
    Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(value, 4.0f);  // still waiting
    value = 6.0f;                  // moved by someone else before the tween starts
    Frames(1, 0.1f);               // 0.5 s: starts here
    Frames(5, 0.1f);
    EXPECT_NEAR(value, 8.0f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, KillSkipsCallbacksAndCompleteRunsThem) {
    struct Case {
        bool complete;
        float expectedValue;
        int expectedCalls;
    };
    // Both cases stop at 0.5 s of a linear 0 to 1 fade. A plain kill leaves the value at 0.5 with
    // no call; a kill with completion moves it to 1 and calls back once.
    for (const Case c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
        TweenManager::Reset();
        value = 0;
        int calls = 0;
        FadeTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
        Frames(5, 0.1f);
        EXPECT_EQ(TweenManager::Kill(&value, c.complete), 1);
        EXPECT_NEAR(value, c.expectedValue, 1e-5f) << "complete=" << c.complete;
        EXPECT_EQ(calls, c.expectedCalls) << "complete=" << c.complete;
        Frames(10, 0.1f);
        EXPECT_NEAR(value, c.expectedValue, 1e-5f) << "nothing runs after a kill";
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_FALSE(TweenManager::IsTweening(&value));
    }
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    float other = 0;
    FadeTo(1.0f, 1.0f);
    TweenManager::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetTarget(&other);
    // No update has run yet, so the killed tween never wrote anything and `value` must stay
    // exactly 0.
    EXPECT_EQ(TweenManager::Kill(&value), 1);
    Frames(10, 0.1f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayJumpsToTheEnd) {
    value = 2.0f;
    int calls = 0;
    Tween t = FadeTo(5.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++calls; });
    // No time has passed, so this skips the whole 3 s delay as well as the run, and the callback
    // fires inside the call.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, YoyoLoopsComeBackAndAnOddCountEndsAtTheEnd) {
    struct Case {
        int loops;
        float endValue;
    };
    for (const Case c : {Case{2, 0.0f}, Case{3, 1.0f}}) {
        TweenManager::Reset();
        value = 0;
        int calls = 0;
        FadeTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] { ++calls; });
        Frames(15, 0.1f);  // halfway back in the second loop
        EXPECT_NEAR(value, 0.5f, 1e-4f);
        // Brings the total to `loops` seconds: 5 more frames for two loops, which end back at 0,
        // and 15 more for three, which end at 1.
        Frames(5 + (c.loops - 2) * 10, 0.1f);
        // One frame beyond the end, so that rounding in the summed 0.1 steps cannot leave the
        // tween just short of completing.
        Frames(1, 0.1f);
        EXPECT_NEAR(value, c.endValue, 1e-5f) << "loops=" << c.loops;
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    int calls = 0;
    FadeTo(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).OnComplete([&] { ++calls; });
    Frames(101, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(TweenManager::IsTweening(&value));
    // 0.1 s into a 0.5 s linear loop is 0.2. The tolerance is wider here because a hundred
    // additions gather rounding error.
    EXPECT_NEAR(value, 0.2f, 1e-3f);  // 10.1 s = 20 loops + 0.1 s
}

TEST_F(TweenTest, RealTimeTweenRunsWhileGameTimeStands) {
    float gameValue = 0;
    FadeTo(1.0f, 1.0f).SetUpdate(true);
    TweenManager::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { gameValue = v; });
    Frames(20, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(gameValue, 0.0f);
}

TEST_F(TweenTest, SequenceRunsItemsAndCallbacksInTimeOrder) {
    float a = 0, b = 0;
    // `name` is captured by copy because the parameter is gone once `step` returns, long before
    // the callback runs.
    auto step = [&](const char* name) { return [&, name] { log.push_back(name); }; };
    Sequence seq = TweenManager::MakeSequence();
    seq.Append(TweenManager::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).OnComplete(step("a")))
        .AppendCallback(step("cb1"))
        .Append(TweenManager::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).OnComplete(step("b")))
        .AppendInterval(0.5f)
        .AppendCallback(step("cb2"));
    seq.OnComplete(step("done"));
    // Three stretches of 0.5 s, two tweens and the interval; callbacks add no length.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    Frames(1, 0.25f);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);  // not reached yet: untouched
    EXPECT_TRUE(log.empty());
    // One long frame crosses everything: order must still follow the timeline.
    Frames(1, 5.0f);
    // At 0.5 s the completion of the first tween comes before the callback appended after it, and
    // that callback before anything of the second tween. The sequence's own completion is last.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "cb1", "b", "cb2", "done"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceJoinRunsAlongsideAndFadeStepsStartFromTheLastValue) {
    // The boss warning: four real-time fades, each from where the previous ended.
    float scale = 1;
    value = 1;
    Sequence seq = TweenManager::MakeSequence();
    // Both fades are created while `value` is 1, but the second must read its start when the
    // sequence reaches it. Read at creation, it would run from 1 to 1 and the check at 0.75 s
    // would fail.
    seq.Append(FadeTo(0.0f, 0.5f).SetEase(Ease::Linear))
        .Join(TweenManager::FromTo(1.0f, 2.0f, 0.5f, [&](float v) { scale = v; }).SetEase(Ease::Linear))
        .Append(FadeTo(1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("FadeComplete"); });
    // Set on the sequence alone, this puts its items on real time too: the frames below pass no
    // game time.
    seq.SetUpdate(true);
    Frames(5, 0.0f, 0.05f);  // 0.25 s
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(scale, 1.5f, 1e-4f);
    Frames(10, 0.0f, 0.05f);  // 0.75 s
    // 0.75 s is halfway through the second fade, from 0 back to 1. The joined tween ended at 0.5 s
    // and holds its 2.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    Frames(5, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"FadeComplete"});
}

TEST_F(TweenTest, CompletingASequenceRunsItsRemainingCallbacks) {
    Sequence seq = TweenManager::MakeSequence();
    seq.AppendCallback([&] { log.push_back("first"); })
        .Append(FadeTo(1.0f, 1.0f))
        .AppendCallback([&] { log.push_back("last"); });
    seq.OnComplete([&] { log.push_back("done"); });
    Frames(1, 0.1f);
    // The count is of the sequence, not of the tween inside it. "first" already ran in the update
    // above and must not run again, so the log holds it once.
    EXPECT_EQ(TweenManager::Complete(&value), 1) << "a sequence holding a tween of the target counts";
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last", "done"}));
}

TEST_F(TweenTest, CallbackKillingItsOwnSequenceStopsTheRest) {
    Sequence seq = TweenManager::MakeSequence();
    seq.AppendCallback([&] { log.push_back("a"); });
    // All three callbacks sit at time 0 and fall due in the same update, so the kill has to take
    // effect in the middle of that pass, before "c".
    seq.AppendCallback([&] {
        log.push_back("b");
        TweenManager::KillAll();
    });
    seq.AppendCallback([&] { log.push_back("c"); });
    Frames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TweenTest, YoyoSequenceLoopsForeverLikeABlinkingGroup) {
    value = 1;
    Sequence seq = TweenManager::MakeSequence();
    seq.Append(FadeTo(0.0f, 1.0f).SetEase(Ease::Linear));
    seq.SetLoops(-1, LoopType::Yoyo);
    Frames(10, 0.1f);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    // The third pass heads down again: 0.3 s from 1 gives 0.7.
    Frames(3, 0.1f);
    EXPECT_NEAR(value, 0.7f, 1e-4f);
}

TEST_F(TweenTest, TweensMadeByACallbackStartOnTheNextUpdate) {
    // Both tweens have zero duration, so if the new one joined the update that created it, `value`
    // would already be 5 after the first call.
    FadeTo(1.0f, 0.0f).OnComplete([&] { FadeTo(5.0f, 0.0f); });
    TweenManager::Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    TweenManager::Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, StaleHandlesDoNothingAndSlotsAreReused) {
    Tween first = FadeTo(1.0f, 0.1f);
    Frames(2, 0.1f);
    EXPECT_FALSE(first.IsActive());
    // Taken after the first tween has finished, so the count includes its free slot. Each tween in
    // the loop ends within its single frame, and the next one must reuse a slot instead of adding
    // one.
    const size_t slots = TweenManager::SlotCount();
    for (int i = 0; i < 100; ++i) {
        FadeTo(1.0f, 0.05f);
        Frames(1, 0.1f);
    }
    EXPECT_EQ(TweenManager::SlotCount(), slots);
    Tween live = FadeTo(3.0f, 1.0f);
    first.Kill(true);  // stale: must not touch the tween now in its slot
    EXPECT_TRUE(live.IsActive());
}

// The slot a handle points at (tests only).
struct SlotOf : Tween {
    explicit SlotOf(const Tween& t) : Tween(t) {}
    uint32_t Index() const { return m_slot; }
};

TEST_F(TweenTest, ReservedSlotsComeAfterTheReleasedOnesInTheOrderNewOnesWouldHave) {
    // Use up every free slot, then free two again.
    const size_t existing = std::max<size_t>(TweenManager::SlotCount(), 4);
    std::vector<Tween> held;
    for (size_t i = 0; i < existing; ++i) held.push_back(FadeTo(1.0f, 10.0f));
    // The checks below rest on every slot being taken, so the test stops here if that does not
    // hold.
    ASSERT_EQ(TweenManager::SlotCount(), existing);
    const uint32_t freedA = SlotOf(held.front()).Index(), freedB = SlotOf(held.back()).Index();
    held.front().Kill();
    held.back().Kill();
    Frames(1, 0.1f);

    TweenManager::Reserve(existing + 8);
    TweenManager::Reserve(existing);  // never shrinks
    EXPECT_EQ(TweenManager::SlotCount(), existing + 8);
    std::vector<uint32_t> got;
    // Ten tweens use exactly the two freed slots and the eight reserved ones.
    for (int i = 0; i < 10; ++i) got.push_back(SlotOf(FadeTo(2.0f, 10.0f)).Index());
    EXPECT_EQ(TweenManager::SlotCount(), existing + 8) << "reserved slots need no new ones";
    // The two released slots may come back in either order, so they are sorted before comparing.
    // The reserved ones must follow in rising order, from `existing` to `existing + 7`.
    std::vector<uint32_t> freed(got.begin(), got.begin() + 2);
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (std::vector<uint32_t>{std::min(freedA, freedB), std::max(freedA, freedB)}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[static_cast<size_t>(2 + i)], existing + static_cast<size_t>(i));
    // With the reserve used up, the next tween has to add a slot at the end.
    EXPECT_EQ(SlotOf(FadeTo(3.0f, 10.0f)).Index(), existing + 8);
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnItsBase) {
    const Vec3 base{1, 1, 1};
    Vec3 scale = base;
    float maxX = 0, minX = 10;
    int calls = 0;
    TweenManager::Punch(&scale, [&](Vec3 v) { scale = v; }, base, Vec3{0.3f, 0.3f, 0.3f}, 0.3f, 10, 1.0f)
        .OnComplete([&] { ++calls; });
    // Forty steps of 0.01 s outlast the 0.3 s punch, so the loop sees the swings and also the rest
    // at the base. The starting extremes are out of range on purpose: the first sample replaces
    // them.
    for (int i = 0; i < 40; ++i) {
        TweenManager::Update(0.01f, 0.01f);
        maxX = std::max(maxX, scale.x);
        minX = std::min(minX, scale.x);
    }
    EXPECT_GT(maxX, 1.15f);
    EXPECT_LT(minX, 0.95f) << "elasticity 1 swings past the base";
    EXPECT_EQ(scale, base);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, QuatTweenTakesTheShortWayRound) {
    Quat rot = Quat::Euler(0, 30, 0);
    // The end given in its negated form: the same rotation from the other hemisphere.
    const Quat end = Quat::Euler(0, 160, 0);
    // Negating all four components gives the same rotation, but blending straight towards them
    // would go the long way round. The short way from 30 to 160 degrees passes 95 at half time.
    TweenManager::To([&] { return rot; }, [&](Quat q) { rot = q; }, Quat{-end.x, -end.y, -end.z, -end.w}, 1.0f)
        .SetEase(Ease::Linear);
    Frames(5, 0.1f);
    EXPECT_NEAR(rot.Yaw(), 95.0f, 0.05f);
    Frames(5, 0.1f);
    // Compared by angle, since the result may carry either sign of the same rotation.
    EXPECT_NEAR(Quat::Angle(rot, Quat::Euler(0, 160, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, HitFlashBlinksAndEndsWhite) {
    // The body's hit flash: red over 0 s with the flash curve, then back to white over 0.1 s.
    Color c = Color::White();
    auto get = [&] { return c; };
    auto set = [&](Color v) { c = v; };
    // The zero-length tween turns the color red on the first update, and its completion starts the
    // way back, which therefore moves only from the second update on.
    TweenManager::To(get, set, Color::Red(), 0.0f).SetEase(Ease::Flash).OnComplete([&] {
        TweenManager::To(get, set, Color::White(), 0.1f).SetEase(Ease::Flash);
    });
    TweenManager::Update(0.01f, 0.01f);
    EXPECT_EQ(c, Color::Red());
    float highestGreen = 0;
    float lowestGreenAfterPeak = 1;
    for (int i = 0; i < 12; ++i) {
        TweenManager::Update(0.01f, 0.01f);
        // Green is 0 in red and 1 in white, so it shows how far the color has returned. Testing
        // the peak before updating it limits the minimum to frames after one that passed 0.95; a
        // plain fade would never drop again.
        if (highestGreen > 0.95f) lowestGreenAfterPeak = std::min(lowestGreenAfterPeak, c.g);
        highestGreen = std::max(highestGreen, c.g);
    }
    EXPECT_GT(highestGreen, 0.95f);
    EXPECT_LT(lowestGreenAfterPeak, 0.7f) << "a blink, not a plain fade";
    EXPECT_EQ(c, Color::White());
}

TEST_F(TweenTest, Vec2TweenEasesBothAxes) {
    Vec2 p{0, 10};
    // The axes run in opposite directions over different distances, so mixing them up would show:
    // halfway is (2, 5).
    TweenManager::To([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{4, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(5, 0.1f);
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_EQ(p, (Vec2{4, 0}));
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the curves being numbered without gaps from 0 up to OutFlash; a curve
    // added after that one is not covered until the bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::OutFlash); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(EvaluateEase(e, 2.0f), 1.0f, 1e-4f) << "clamped " << i;
    }
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
    // OutBack overshoots its end before settling, so results between the two ends may exceed 1.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    // Flash first reaches its full value a third of the way through, which is the early peak the
    // hit flash test looks for.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace wm

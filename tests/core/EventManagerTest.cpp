/*
 * Pins down the event bus: who is called, in what order, and what happens when subscribers come
 * and go in the middle of a publication. Listeners write their names into one shared log, and a
 * case compares that log with the expected call order. Several cases fix the exact effects of
 * walking a live list by index, skipped handlers included, so a tidier loop in the bus would
 * change behaviour that is asserted here. The last cases cover payload delivery, the fixed event
 * numbers and names, and the payload constructors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm {
namespace {

constexpr EVENT_TYPE kEvent = EVENT_TYPE::INGAME_ADDGOLD;
constexpr EVENT_TYPE kOtherEvent = EVENT_TYPE::INGAME_SCOREUPDATE;

// A subscriber that writes its name into a shared call log; `onCall` lets a case
// make it do something from inside a publication.
class Listener {
public:
    Listener(std::string name_, std::vector<std::string>& log_) : name(std::move(name_)), log(log_) {}

    // The name is logged before onCall runs, so a handler that throws still shows up, and whatever
    // a nested publication logs comes after it.
    void Handle(EVENT_TYPE, Component*, const std::any&) {
        log.push_back(name);
        if (onCall) onCall();
    }
    void Other(EVENT_TYPE, Component*, const std::any&) { log.push_back(name + ".Other"); }

    // Builds a new OnEvent at each call. Unregistering therefore works only because handlers
    // compare by object and method, not by identity.
    OnEvent Handler() { return OnEvent::Bind(this, &Listener::Handle); }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onCall;
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { EventManager::clear(); }
    // The bus is static and its handlers point at this fixture's listeners, so they must be gone
    // before the listeners are destroyed.
    void TearDown() override { EventManager::clear(); }

    // Returns the calls of this one publication, since the log is emptied first. If a handler
    // throws, nothing is returned and a case has to read log itself.
    std::vector<std::string> Publish(EVENT_TYPE type = kEvent) {
        log.clear();
        EventManager::emit(type, nullptr);
        return log;
    }

    // The listeners all hold a reference to this one vector, which is what makes the order of
    // calls across them visible.
    std::vector<std::string> log;
    Listener a{"A", log}, b{"B", log}, c{"C", log};
};

using Calls = std::vector<std::string>;

TEST_F(EventBus, HandlersRunInRegistrationOrder) {
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, c.Handler());
    EXPECT_EQ(Publish(), (Calls{"B", "A", "C"}));
}

TEST_F(EventBus, SameHandlerRegisteredTwiceRunsTwice) {
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, OnEvent::Bind(&a, &Listener::Handle));
    EXPECT_EQ(Publish(), (Calls{"A", "A"}));
}

TEST_F(EventBus, HandlersAreEqualForSameObjectAndSameMethodOnly) {
    EXPECT_EQ(a.Handler(), OnEvent::Bind(&a, &Listener::Handle));
    EXPECT_FALSE(a.Handler() == b.Handler());
    EXPECT_FALSE(a.Handler() == OnEvent::Bind(&a, &Listener::Other));
    EXPECT_FALSE(a.Handler() == OnEvent());
    EXPECT_EQ(OnEvent(), OnEvent());
}

// The same object is registered with two methods. Only the Handle entry may go, so matching on the
// object alone would wrongly drop A.Other too.
TEST_F(EventBus, FreshlyBoundHandlerUnregistersTheEarlierRegistration) {
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, OnEvent::Bind(&a, &Listener::Other));
    EventManager::on(kEvent, b.Handler());
    EventManager::off(kEvent, OnEvent::Bind(&a, &Listener::Handle));
    EXPECT_EQ(Publish(), (Calls{"A.Other", "B"}));
}

// The expected remainders fit a loop that removes the first match left at each step while its
// index climbs and the list shrinks. With AA, index 0 removes one and index 1 is already past the
// end, so one A stays. With AAB, the extra B leaves room for a second step and both go. With AAAA,
// steps 0 and 1 remove two, then index 2 meets a count of 2 and stops.
TEST_F(EventBus, OffWalksByIndexSoRepeatedRegistrationsGoOnlyAsFarAsTheWalkReaches) {
    struct Case {
        const char* registered;  // one letter per registration
        Calls left;
    };
    const Case cases[] = {
        {"A", {}},
        {"AA", {"A"}},
        {"AAB", {"B"}},
        {"AABC", {"B", "C"}},
        {"BAA", {"B"}},
        {"AAA", {"A"}},
        {"AAAA", {"A", "A"}},
    };
    for (const Case& tc : cases) {
        EventManager::clear();
        for (const char* p = tc.registered; *p; ++p) {
            EventManager::on(kEvent, (*p == 'A' ? a : *p == 'B' ? b : c).Handler());
        }
        EventManager::off(kEvent, a.Handler());
        EXPECT_EQ(Publish(), tc.left) << "registered " << tc.registered;
    }
}

// A null handler acts as a wildcard here and takes the list itself away, whereas removing the last
// handler by name leaves an empty list behind.
TEST_F(EventBus, OffWithNullDropsEverySubscriberOfThatEventOnly) {
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kOtherEvent, c.Handler());
    EventManager::off(kEvent, nullptr);
    EXPECT_FALSE(EventManager::HasList(kEvent));
    EXPECT_TRUE(Publish(kEvent).empty());
    EXPECT_EQ(Publish(kOtherEvent), (Calls{"C"}));
}

TEST_F(EventBus, UnregisteringWhatIsNotRegisteredDoesNothing) {
    EventManager::off(kEvent, a.Handler());
    EventManager::off(kEvent, nullptr);
    EXPECT_FALSE(EventManager::HasList(kEvent));
    EventManager::on(kEvent, b.Handler());
    EventManager::off(kEvent, a.Handler());
    EXPECT_EQ(Publish(), (Calls{"B"}));
}

TEST_F(EventBus, PublishingWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(EventManager::emit(EVENT_TYPE::JOY_MOVE, nullptr, true));
    EXPECT_FALSE(EventManager::HasList(EVENT_TYPE::JOY_MOVE));
}

TEST_F(EventBus, NullHandlerIsRefused) {
    EventManager::on(kEvent, OnEvent());
    EXPECT_EQ(EventManager::ListenerCount(kEvent), 0);
    EXPECT_NO_THROW(Publish());
}

// The end of the list has to be read again at each step: C is appended while A runs at index 0 and
// is still reached at index 2.
TEST_F(EventBus, HandlerRegisteredDuringPublicationRunsInThatPublication) {
    a.onCall = [this] {
        a.onCall = nullptr;
        EventManager::on(kEvent, c.Handler());
    };
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EXPECT_EQ(Publish(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(Publish(), (Calls{"A", "B", "C"}));
}

// B runs at index 1 and removes itself, so C slides from index 2 to 1. The walk goes on to index
// 2, finds the end and misses C until the next publication.
TEST_F(EventBus, HandlerRemovingItselfSkipsTheNextOneInThatPublication) {
    b.onCall = [this] { EventManager::off(kEvent, b.Handler()); };
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kEvent, c.Handler());
    EXPECT_EQ(Publish(), (Calls{"A", "B"}));
    EXPECT_EQ(Publish(), (Calls{"A", "C"}));
}

// Same shift, caused by another entry: removing A moves B to 0 and C to 1, while the walk moves on
// from 1 to 2. In the second publication A is already gone, so B's call removes nothing and C
// runs.
TEST_F(EventBus, RemovingAnEarlierEntrySkipsTheNextOne) {
    b.onCall = [this] { EventManager::off(kEvent, a.Handler()); };
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kEvent, c.Handler());
    EXPECT_EQ(Publish(), (Calls{"A", "B"}));
    EXPECT_EQ(Publish(), (Calls{"B", "C"}));
}

// Removal behind the current index shifts nothing already passed: C moves into index 1, which is
// the next one visited.
TEST_F(EventBus, RemovingALaterEntryOnlyKeepsThatEntryFromRunning) {
    Listener d{"D", log};
    a.onCall = [this] { EventManager::off(kEvent, b.Handler()); };
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kEvent, c.Handler());
    EventManager::on(kEvent, d.Handler());
    EXPECT_EQ(Publish(), (Calls{"A", "C", "D"}));
}

// Unlike the removal of a single entry, dropping the whole list does not stop B from running in
// the current publication.
TEST_F(EventBus, DroppingTheListDuringPublicationLetsThePublicationFinish) {
    // The publication walks the list it started with, as it stood before the drop.
    for (const bool wholeMap : {false, true}) {
        a.onCall = [wholeMap] {
            if (wholeMap) EventManager::clear();
            else EventManager::off(kEvent, nullptr);
        };
        // The drop in the previous round left no subscribers, so registering both again creates no
        // duplicates.
        EventManager::on(kEvent, a.Handler());
        EventManager::on(kEvent, b.Handler());
        EXPECT_EQ(Publish(), (Calls{"A", "B"})) << (wholeMap ? "clear" : "off null");
        EXPECT_TRUE(Publish().empty());
    }
}

TEST_F(EventBus, ThrowingHandlerEndsThePublicationAndReachesThePublisher) {
    b.onCall = [] { throw std::runtime_error("handler failed"); };
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kEvent, c.Handler());
    EXPECT_THROW(EventManager::emit(kEvent, nullptr), std::runtime_error);
    // B logged its name before throwing, and C was never reached.
    EXPECT_EQ(log, (Calls{"A", "B"}));
    // The bus is unharmed: the next publication runs the whole list again.
    b.onCall = nullptr;
    EXPECT_EQ(Publish(), (Calls{"A", "B", "C"}));
}

// Publishing is synchronous: C finishes inside A's call, before B gets its turn.
TEST_F(EventBus, NestedPublicationIsDeliveredDepthFirst) {
    a.onCall = [] { EventManager::emit(kOtherEvent, nullptr); };
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kEvent, b.Handler());
    EventManager::on(kOtherEvent, c.Handler());
    EXPECT_EQ(Publish(), (Calls{"A", "C", "B"}));
}

// An event whose last handler was removed keeps an empty list until the sweep after a level load.
// Lists that still have subscribers must survive that sweep.
TEST_F(EventBus, RemoveRedundanciesDropsOnlyEmptyListsAndTheNextOnStartsAFreshOne) {
    EventManager::on(kEvent, a.Handler());
    EventManager::on(kOtherEvent, b.Handler());
    EventManager::off(kEvent, a.Handler());
    EXPECT_TRUE(EventManager::HasList(kEvent));  // left behind empty

    EventManager::OnLevelFinishedLoading();
    EXPECT_FALSE(EventManager::HasList(kEvent));
    EXPECT_EQ(Publish(kOtherEvent), (Calls{"B"}));

    EventManager::on(kEvent, c.Handler());
    EXPECT_EQ(EventManager::ListenerCount(kEvent), 1);
    EXPECT_EQ(Publish(kEvent), (Calls{"C"}));
}

// Receives the sender and the payload.
class PayloadReader {
public:
    void Read(EVENT_TYPE type, Component* sender_, const std::any& param) {
        eventType = type;
        sender = sender_;
        // The pointer leads into the payload held by param, so the pair is copied out instead of
        // being kept by address. With any other payload type it is null and goods keeps its
        // earlier value.
        if (const IntPair* pair = EventParam<IntPair>(param)) goods = *pair;
        // True whenever the payload is not an int, which includes an empty one.
        wrongType = EventParam<int>(param) == nullptr;
        empty = !param.has_value();
    }
    // Starts as an event the case never publishes, so a match proves that Read was called.
    EVENT_TYPE eventType = EVENT_TYPE::CHANGE_GRAGE;
    Component* sender = nullptr;
    IntPair goods;
    bool wrongType = false;
    bool empty = false;
};

TEST_F(EventBus, HandlerGetsTypeSenderAndACopyOfThePayload) {
    PayloadReader reader;
    EventManager::on(EVENT_TYPE::GOODS_GOLD, OnEvent::Bind(&reader, &PayloadReader::Read));
    EventManager::on(EVENT_TYPE::GOODS_UPDATE, OnEvent::Bind(&reader, &PayloadReader::Read));
    Component sender;
    IntPair goods{100, 40};
    EventManager::emit(EVENT_TYPE::GOODS_GOLD, &sender, goods);
    goods.Item2 = 0;
    EXPECT_EQ(reader.eventType, EVENT_TYPE::GOODS_GOLD);
    EXPECT_EQ(reader.sender, &sender);
    EXPECT_EQ(reader.goods, (IntPair{100, 40}));
    EXPECT_TRUE(reader.wrongType);

    EventManager::emit(EVENT_TYPE::GOODS_UPDATE, nullptr);
    EXPECT_TRUE(reader.empty);
}

// A sample of entries nails down the numbering, gaps and odd spellings included. Inserting an
// event in the middle would shift later values and fail here. A number without a name, such as 20
// between 19 and 21, is printed as EVENT_TYPE(20).
TEST(EventCatalogue, ValuesAndNamesAreFixed) {
    struct Case {
        EVENT_TYPE type;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {EVENT_TYPE::CHANGE_GRAGE, 0, "CHANGE_GRAGE"},
        {EVENT_TYPE::CANVAS_MAPSELECT, 9, "CANVAS_MAPSELECT"},
        {EVENT_TYPE::OUTGAME_SETSHOPACTIVE, 19, "OUTGAME_SETSHOPACTIVE"},
        {EVENT_TYPE::OUTGAME_SELECTCAR, 21, "OUTGAME_SELECTCAR"},
        {EVENT_TYPE::OUTGAME_INIT, 24, "OUTGAME_INIT"},
        {EVENT_TYPE::INGMAE_START, 29, "INGMAE_START"},
        {EVENT_TYPE::INGAME_GAMEOVER, 37, "INGAME_GAMEOVER"},
        {EVENT_TYPE::INGMAE_FLOATTEXT, 42, "INGMAE_FLOATTEXT"},
        {EVENT_TYPE::INGAME_KILLENEMY, 47, "INGAME_KILLENEMY"},
        {EVENT_TYPE::JOY_SHOOT, 50, "JOY_SHOOT"},
    };
    for (const Case& tc : cases) {
        EXPECT_EQ(static_cast<int>(tc.type), tc.value) << tc.name;
        EXPECT_EQ(EventTypeName(tc.type), tc.name);
    }
    EXPECT_EQ(EventTypeName(static_cast<EVENT_TYPE>(20)), "EVENT_TYPE(20)");
}

// 30 of 120 gives 0.25 and 5 of 10 gives 0.5. A maximum of 0 would make 0/0, which is NaN in
// floating point, so the fill has to come out as 0.
TEST(EventPayloads, FillsAreRatiosAndNeverNaN) {
    EXPECT_FLOAT_EQ(HpData(30, 120).fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(HpData(30, 120).hp, 30);
    EXPECT_FLOAT_EQ(HpData(30, 120).maxHp, 120);
    EXPECT_FLOAT_EQ(ExpData(5, 10).fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(HpData(0, 0).fillAmount, 0.0f);
}

TEST(EventPayloads, VFXDataTakesEnemyBeforeTarget) {
    // Made-up addresses that are only compared. The case would break if the constructor began to
    // read through either pointer.
    const EnemyStatInfo* enemy = reinterpret_cast<const EnemyStatInfo*>(0x10);
    Transform* target = reinterpret_cast<Transform*>(0x20);
    const VFXData data(VFXType::CarHit, Vec3(1, 2, 3), enemy, target);
    EXPECT_EQ(data.enemyInfo, enemy);
    EXPECT_EQ(data.playerTrans, target);
}

}  // namespace
}  // namespace wm

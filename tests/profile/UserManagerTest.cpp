/*
 * Checks the rules of the static player profile without going through a save: what a new player
 * owns, when gold and diamonds may be spent, how payouts are capped, and how cars and skill cards
 * are gained and used. The fixture resets the statics around each test, so every case starts from
 * one car and an empty wallet. Spending is also followed through the event manager, where a
 * listener collects the published pairs of old and new balance.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/EventManager.h"
#include "ProfileFixture.h"

namespace wm {
namespace {

using UserManagerTest = test::ProfileTest;

struct WalletListener {
    void OnGoods(EVENT_TYPE type, Component*, const std::any& param) {
        // EventParam gives null when the payload is not an IntPair; such an event is left out and
        // would then show up as a wrong count in the test.
        if (const IntPair* pair = EventParam<IntPair>(param)) seen.emplace_back(type, *pair);
    }
    std::vector<std::pair<EVENT_TYPE, IntPair>> seen;
};

TEST_F(UserManagerTest, FreshProfileHasTheFirstCarOnlyAndEverythingSwitchedOn) {
    EXPECT_EQ(UserManager::Gold(), 0);
    EXPECT_EQ(UserManager::Dia(), 0);
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001"}));
    EXPECT_TRUE(UserManager::HaveSkillKey().empty());
    EXPECT_TRUE(UserManager::BGMSound());
    EXPECT_TRUE(UserManager::SFXSound());
    EXPECT_TRUE(UserManager::IsTutorial());
    EXPECT_FALSE(UserManager::isNewSkill);
}

TEST_F(UserManagerTest, SpendingNeedsEnoughAndChangesNothingOtherwise) {
    struct Case {
        int wallet, price;
        bool paid;
        int after;
    };
    // The edges of a purchase: a price equal to the wallet is paid and leaves 0, a price of 0
    // counts as paid, and -3 is refused, because subtracting it would raise 5 to 8.
    const Case cases[] = {{9, 10, false, 9}, {10, 10, true, 0}, {50, 0, true, 50}, {5, -3, false, 5}};
    test::QuietLog quiet;
    for (const Case& c : cases) {
        UserManager::SetGold(c.wallet);
        UserManager::SetDia(c.wallet);
        EXPECT_EQ(UserManager::UseGold(c.price), c.paid) << c.wallet << " - " << c.price;
        EXPECT_EQ(UserManager::UseDia(c.price), c.paid) << c.wallet << " - " << c.price;
        EXPECT_EQ(UserManager::Gold(), c.after);
        EXPECT_EQ(UserManager::Dia(), c.after);
    }
}

TEST_F(UserManagerTest, SpendAnnouncesBeforeAndAfterOnlyWhenPaid) {
    WalletListener listener;
    const OnEvent handler = OnEvent::Bind(&listener, &WalletListener::OnGoods);
    EventManager::on(EVENT_TYPE::GOODS_GOLD, handler);
    EventManager::on(EVENT_TYPE::GOODS_DIA, handler);
    UserManager::SetGold(100);
    UserManager::SetDia(7);
    EXPECT_TRUE(UserManager::SpendGold(30, nullptr));
    // Eight diamonds against a wallet of seven: refused and not announced, which is why two events
    // are expected below and not three.
    EXPECT_FALSE(UserManager::SpendDia(8, nullptr));
    EXPECT_TRUE(UserManager::SpendDia(7, nullptr));
    // The handler points at a local listener, so both subscriptions must end before the test
    // returns. The checks above are EXPECTs, which do not leave the function early on failure.
    EventManager::off(EVENT_TYPE::GOODS_GOLD, handler);
    EventManager::off(EVENT_TYPE::GOODS_DIA, handler);
    ASSERT_EQ(listener.seen.size(), 2u);
    // The pair holds the balance before and after the purchase: 100 and 100 - 30 = 70.
    EXPECT_EQ(listener.seen[0], std::make_pair(EVENT_TYPE::GOODS_GOLD, IntPair(100, 70)));
    EXPECT_EQ(listener.seen[1], std::make_pair(EVENT_TYPE::GOODS_DIA, IntPair(7, 0)));
}

TEST_F(UserManagerTest, PayoutsSaturateAndTheWalletNeverGoesNegative) {
    test::QuietLog quiet;
    // Five below the maximum, so adding 100 would overflow an int; the balance has to stop at
    // INT_MAX.
    UserManager::SetGold(INT_MAX - 5);
    UserManager::AddGold(100);
    EXPECT_EQ(UserManager::Gold(), INT_MAX);
    UserManager::SetDia(3);
    UserManager::AddDia(-10);  // refused, not a hidden purchase
    EXPECT_EQ(UserManager::Dia(), 3);
    UserManager::AddDia(INT_MAX);
    EXPECT_EQ(UserManager::Dia(), INT_MAX);
    // The setter raises a negative amount to 0 instead of refusing it, unlike AddDia above, which
    // leaves the balance alone.
    UserManager::SetGold(-40);
    EXPECT_EQ(UserManager::Gold(), 0);
}

TEST_F(UserManagerTest, CarsAreOwnedOnceInOrderOfPurchase) {
    EXPECT_TRUE(UserManager::AddCar("C003"));
    // C001 is owned from the start, so adding it returns false and the list keeps a single entry.
    EXPECT_FALSE(UserManager::AddCar("C001"));
    EXPECT_TRUE(UserManager::IsHaveCar("C003"));
    EXPECT_FALSE(UserManager::IsHaveCar("C002"));
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001", "C003"}));
}

TEST_F(UserManagerTest, FirstCardUnlocksTheSkillAndLaterCardsAreSpares) {
    EXPECT_TRUE(UserManager::AddSkillCard("Nova", 1, *skills));
    // The number counts spare cards only. The first card is used up by the unlock, so the skill is
    // owned with 0 spares; the second card makes it 1.
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("Nova"), 0);
    EXPECT_TRUE(UserManager::isNewSkill);
    EXPECT_EQ(UserManager::newSkill, "Nova");
    EXPECT_FALSE(UserManager::AddSkillCard("Nova", 1, *skills));
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("Nova"), 1);
    EXPECT_EQ(UserManager::HaveSkillKeys(), (std::vector<std::string>{"Nova"}));
}

TEST_F(UserManagerTest, CardOfAnUnknownSkillUnlocksNothing) {
    test::QuietLog quiet;
    // The skill table decides which keys exist. An unknown key must leave neither a card entry nor
    // the new-skill flag behind.
    EXPECT_FALSE(UserManager::AddSkillCard("Laser", 1, *skills));
    EXPECT_FALSE(UserManager::IsHaveSkill("Laser"));
    EXPECT_FALSE(UserManager::isNewSkill);
    EXPECT_TRUE(quiet.capture.Contains("UserManger.AddSKillCard: worng keyLaser"));
}

TEST_F(UserManagerTest, UsingCardsStopsAtZeroAndUnknownCardsAreLogged) {
    UserManager::SetHaveSkillKey({{"Nova", 3}});
    // Using 5 of 3 cards ends at 0 rather than -2, and the skill stays in the map.
    UserManager::UseSkillCard("Nova", 5);
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber("Nova"), 0);
    test::QuietLog quiet;
    // Using a card that is not owned must not create an entry for it, as an entry, even at 0,
    // means the skill is unlocked.
    UserManager::UseSkillCard("PassShot", 1);
    EXPECT_TRUE(quiet.capture.Contains("없는 카드"));
    EXPECT_FALSE(UserManager::IsHaveSkill("PassShot"));
}

TEST_F(UserManagerTest, DataResetEmptiesTheWalletAndTheNewSkillStateAndRestartsTheTutorial) {
    UserManager::SetGold(500);
    UserManager::SetDia(40);
    UserManager::AddCar("C002");
    UserManager::SetHaveSkillKey({{"Nova", 2}});
    UserManager::isNewSkill = true;
    UserManager::newSkill = "Nova";
    UserManager::DataReset();
    EXPECT_EQ(UserManager::HaveCarKey(), (std::vector<std::string>{"C001"}));
    EXPECT_TRUE(UserManager::HaveSkillKey().empty());
    // A fresh profile has this flag true; after DataReset it is false.
    EXPECT_FALSE(UserManager::IsTutorial());
    // Nothing of the old profile may be saved back or announced after the reset.
    EXPECT_EQ(UserManager::Gold(), 0);
    EXPECT_EQ(UserManager::Dia(), 0);
    EXPECT_FALSE(UserManager::isNewSkill);
    EXPECT_TRUE(UserManager::newSkill.empty());
}

}  // namespace
}  // namespace wm

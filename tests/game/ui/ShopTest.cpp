/*
 * Buys from the shop's tiles and follows the video tiles as videos load, play and are used up.
 * Open shows the shop and fetches its panel, Tile picks a tile by item type, and taps go to the
 * product inside the tile. Videos come from the fixture's local ad service through AdsManager, so
 * a test sets or finishes loads itself and then reads the wallet and the last goods events. The
 * last test covers the showcase screen behind the shop.
 */
#include "game/ui/OutGameScreensFixture.h"

#include "ui/shop/ShopProducts.h"
#include "ui/shop/UI_ShopItem.h"
#include "ui/shop/UI_ShopPanel.h"

namespace wm::test {
namespace {

class ShopTest : public OutGameScreensTest {
protected:
    void Open() {
        GUIManager::Show("Shop");
        Frame();
        panel = GameObject::Find("ShopPanel")->GetComponent<UI_ShopPanel>();
    }
    // Gives the first tile of that type, or null when the panel has none, so callers assert before
    // they use it.
    UI_ShopItem* Tile(ItemType type) const {
        for (UI_ShopItem* item : panel->items)
            if (item->ShopInfo()->itemType == type) return item;
        return nullptr;
    }
    UI_ShopPanel* panel = nullptr;
};

TEST_F(ShopTest, GoldForExactlyThePriceLeavesNoDiamondsAndCountsBothWays) {
    Open();
    UI_ShopItem* tile = Tile(ItemType::GOLD);
    ASSERT_NE(tile, nullptr);
    const ShopInfo* info = tile->ShopInfo();
    EXPECT_EQ(tile->goldProduct->TextAt(UI_Product::E_TEXT::ProductAmountText)->text, std::to_string(info->amount));
    // Exactly the price is the edge case: the purchase must go through and leave 0. Starting with
    // 7 gold tells adding the amount apart from setting it.
    UserManager::SetDia(info->price);
    UserManager::SetGold(7);
    tile->goldProduct->BuyButtonTap();
    EXPECT_EQ(UserManager::Dia(), 0);
    EXPECT_EQ(UserManager::Gold(), 7 + info->amount);
    // The pairs hold the old and the new value, so a display can count from one to the other.
    EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_DIA), IntPair(info->price, 0));
    EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_GOLD), IntPair(7, 7 + info->amount));

    // With 0 diamonds left the same tap is refused: a notice appears and the gold stays as it was.
    tile->goldProduct->BuyButtonTap();
    EXPECT_EQ(LastNotice(), UiText("DiaNotice"));
    EXPECT_EQ(UserManager::Gold(), 7 + info->amount);
}

TEST_F(ShopTest, VideoTilesAreLeftOutWhenNoVideoWasReadyAtTheFirstShowing) {
    Open();
    // Each row of the table has its tile even without a video; the video ones are only inactive.
    ASSERT_EQ(static_cast<int>(panel->items.size()), TableManager::ShopInfoTable().GetLength());
    for (UI_ShopItem* item : panel->items) {
        EXPECT_EQ(item->gameObject()->ActiveSelf(), item->ShopInfo()->priceType != PriceType::ADS)
            << item->ShopInfo()->id;
    }
}

TEST_F(ShopTest, VideoTilesComeWhenAVideoIsReadyAndGoWhenItIsUsed) {
    // Loads slower than a video plays, so the next one is not ready when this one ends.
    AdsSettings slow = service->Settings();
    slow.loadSeconds = slow.rewardedSeconds * 3;
    // Set before Init, so the first load already takes the slow time.
    service->Configure(slow);
    AdsManager::Init();
    Open();
    UI_ShopItem* goldTile = Tile(ItemType::GOLDADS);
    UI_ShopItem* diaTile = Tile(ItemType::DIAADS);
    ASSERT_NE(goldTile, nullptr);
    ASSERT_NE(diaTile, nullptr);
    // Reads both tiles anew at each call, gold first and diamonds second.
    auto shown = [&] { return std::pair(goldTile->gameObject()->ActiveSelf(), diaTile->gameObject()->ActiveSelf()); };
    const double load = service->Settings().loadSeconds;
    EXPECT_EQ(shown(), std::pair(false, false)) << "no video has loaded yet";

    Seconds(load + 0.2);
    EXPECT_EQ(shown(), std::pair(true, true)) << "the video loaded while the shop was open";

    // Both tiles draw on the same single video, so tapping one takes both away.
    goldTile->goldAdProduct->TapPanel();
    Frame();
    EXPECT_EQ(shown(), std::pair(false, false)) << "the one video is playing";
    WatchToEnd();
    Frame();
    EXPECT_EQ(UserManager::Gold(), goldTile->ShopInfo()->amount);
    EXPECT_EQ(shown(), std::pair(false, false)) << "the video was used";
    EXPECT_TRUE(service->IsLoading(LocalAdService::kRewardedPlacement)) << "the next one is asked for";

    // The next one loads while the shop is closed: the tiles are there when it opens again.
    GUIManager::Hide("Shop");
    Seconds(load + 0.2);
    Open();
    EXPECT_EQ(shown(), std::pair(true, true));
}

TEST_F(ShopTest, AVideoTilePaysItsAmountEachTimeAVideoIsWatchedAndNeverOnASkip) {
    InitAndFill();
    Open();
    UI_ShopItem* goldTile = Tile(ItemType::GOLDADS);
    UI_ShopItem* diaTile = Tile(ItemType::DIAADS);
    ASSERT_NE(goldTile, nullptr);
    ASSERT_NE(diaTile, nullptr);
    EXPECT_TRUE(goldTile->gameObject()->ActiveSelf());
    EXPECT_TRUE(goldTile->goldAdProduct->gameObject()->ActiveSelf());
    EXPECT_EQ(goldTile->goldAdProduct->rewardText->text, std::to_string(goldTile->ShopInfo()->amount));

    goldTile->goldAdProduct->TapPanel();
    // A skipped video is used up but pays nothing.
    TapObject("AdSkipButton");
    EXPECT_EQ(UserManager::Gold(), 0);

    // The result is dropped: the call is there to have the next video asked for, which FinishLoads
    // then completes without waiting.
    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    goldTile->goldAdProduct->TapPanel();
    WatchToEnd();
    EXPECT_EQ(UserManager::Gold(), goldTile->ShopInfo()->amount);
    EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_GOLD), IntPair(0, goldTile->ShopInfo()->amount));

    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    diaTile->diaAdProduct->TapPanel();
    WatchToEnd();
    EXPECT_EQ(UserManager::Dia(), diaTile->ShopInfo()->amount);
    // Still one payout of gold: the diamond tile leaves it alone.
    EXPECT_EQ(UserManager::Gold(), goldTile->ShopInfo()->amount);
}

TEST_F(ShopTest, TheShowcaseComesBackOnlyWhenItWasOnAtOpening) {
    // Created inactive so that the screen has its name by the time it wakes, and GUIManager then
    // knows it as Object.
    GameObject* go = GameObject::Create("Showcase", nullptr, false);
    go->AddComponent<NamedScreen>("Object");
    go->SetActive(true);
    EXPECT_TRUE(GUIManager::IsGUIOn("Object"));
    Open();
    EXPECT_FALSE(GUIManager::IsGUIOn("Object"));
    TapObject("ShopCloseButton");
    EXPECT_FALSE(GUIManager::IsGUIOn("Shop"));
    EXPECT_TRUE(GUIManager::IsGUIOn("Object"));

    // Object is already off when the shop opens, so closing the shop must not switch it on.
    GUIManager::Hide("Object");
    Open();
    GUIManager::Hide("Shop");
    EXPECT_FALSE(GUIManager::IsGUIOn("Object"));
}

}  // namespace
}  // namespace wm::test

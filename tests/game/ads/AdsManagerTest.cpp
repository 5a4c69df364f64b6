/*
 * Drives the two ad managers against the local provider, from request through fill and show to the
 * close or skip tap and the reward callback. The fixture sets a load of 1 second, rewarded videos
 * of 2 and interstitials of 1, and lends AdsManager a store for its counter. A video has to be
 * requested and filled before it can be shown: FinishLoads() completes the fill at once, while
 * Seconds() lets the delay run. Both managers work on the same provider, which the fixture resets
 * around every test.
 */
#include "game/ads/AdsFixture.h"

#include "platform/engine/GameObject.h"
#include "ui/Screens.h"

namespace wm::test {
namespace {

using Result = LocalAdService::ShowResult;

TEST_F(AdsTest, TheFirstAskUsuallyAnswersNoAndRequestsAVideo) {
    service->Initialize("test-game", true);
    EXPECT_FALSE(AdsManager::IsRewardAdsLoad());
    // Either state will do: the point is that asking has put a request in motion.
    EXPECT_TRUE(service->IsLoading(LocalAdService::kRewardedPlacement) ||
                service->IsReady(LocalAdService::kRewardedPlacement));
    // Just past the load delay of 1 second.
    Seconds(1.2);
    EXPECT_TRUE(AdsManager::IsRewardAdsLoad());
    EXPECT_EQ(service->GameId(), "test-game");
}

TEST_F(AdsTest, InitLoadsTheCounterAndRequestsBothKinds) {
    // Stored before Init(), which is where the counter is read.
    store.SetInt(AdsManager::InterAdsPlayNumDataName, 3);
    AdsManager::Init();
    EXPECT_EQ(AdsManager::Instance()->interAdsNum, 3);
    EXPECT_TRUE(service->IsLoading(LocalAdService::kRewardedPlacement));
    EXPECT_TRUE(service->IsLoading(LocalAdService::kInterstitialPlacement));
}

TEST_F(AdsTest, ACompletedVideoPaysOnceAndASkippedOneNever) {
    InitAndFill();
    int paid = 0;
    AdsManager::RewardAdsShow([&paid] { ++paid; });
    EXPECT_TRUE(service->IsShowing());
    // Half of the 2 second video: the close button is still hidden and nothing is paid yet.
    Seconds(1.0);
    EXPECT_FALSE(GameObject::Find("AdCloseButton")->ActiveInHierarchy());
    EXPECT_EQ(paid, 0);
    WatchToEnd();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(service->IsShowing());

    // A later rewarded video nobody asked a reward for pays nothing again.
    service->FinishLoads();
    // The ask makes sure a video is requested. The FinishLoads() before it settles a load that may
    // already be running and the one after it fills the new request, so the test does not depend
    // on which of the two happened.
    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    // Shown through the provider directly, so no new reward is registered. A callback left over
    // from the first video would raise paid to 2.
    service->Show(LocalAdService::kRewardedPlacement);
    WatchToEnd();
    EXPECT_EQ(paid, 1);

    // Skipped: nothing, and the reward is not kept for the next video.
    service->FinishLoads();
    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    // Adds 100 so that a wrongly paid skip stands out from a repeat of the first reward.
    AdsManager::RewardAdsShow([&paid] { paid += 100; });
    TapObject("AdSkipButton");
    EXPECT_FALSE(service->IsShowing());
    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    service->Show(LocalAdService::kRewardedPlacement);
    WatchToEnd();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsTest, NoVideoReadyShowsTheMessageAndRequestsOne) {
    recorder->Listen({EVENT_TYPE::POPUP_SHOW});
    service->Initialize("test-game", true);
    AdsSettings noFill = service->Settings();
    // With fill off a request brings no video, so the ask below can only end in the message.
    noFill.fill = false;
    service->Configure(noFill);
    int paid = 0;
    AdsManager::RewardAdsShow([&paid] { ++paid; });
    ASSERT_EQ(recorder->Count(EVENT_TYPE::POPUP_SHOW), 1);
    const auto* popup = EventParam<PopupData>(recorder->events[0].param);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type, PopupType::MessagePopup);
    EXPECT_FALSE(popup->title.empty());
    EXPECT_FALSE(service->IsShowing());
    // Far longer than the load delay, to show that no reward arrives late.
    Seconds(5);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsTest, TappingTwiceBeforeTheFirstVideoEndsPaysOnlyTheSecondReward) {
    InitAndFill();
    int first = 0, second = 0;
    AdsManager::RewardAdsShow([&first] { ++first; });
    // Comes while the first video is still running. Its callback takes the place of the first one,
    // and the single video watched below pays that one.
    AdsManager::RewardAdsShow([&second] { ++second; });
    WatchToEnd();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, EveryFifthStageEndTriesAnInterstitialAndTheCounterIsSaved) {
    InitAndFill();
    struct Step {
        int expectedCounter;
        bool shows;
    };
    // The counter rises by one per stage end and returns to 0 on the fifth, which is the call that
    // shows the ad; the sixth starts again at 1.
    const Step steps[] = {{1, false}, {2, false}, {3, false}, {4, false}, {0, true}, {1, false}};
    for (const Step& step : steps) {
        AdsManager::ShowInterstitialAds();
        EXPECT_EQ(AdsManager::Instance()->interAdsNum, step.expectedCounter);
        EXPECT_EQ(store.GetInt(AdsManager::InterAdsPlayNumDataName), step.expectedCounter);
        EXPECT_EQ(service->IsShowing(), step.shows) << "counter " << step.expectedCounter;
        if (service->IsShowing()) {
            // The next one was asked for at once.
            EXPECT_TRUE(service->IsLoading(LocalAdService::kInterstitialPlacement));
            EXPECT_FALSE(GameObject::Find("AdSkipButton")->ActiveInHierarchy());
            // Outlasts the 1 second ad. It must be closed here, or the next step would still find
            // it showing.
            Seconds(1.2);
            TapObject("AdCloseButton");
            EXPECT_FALSE(service->IsShowing());
        }
    }
}

TEST_F(AdsTest, AnInterstitialNotReadyAtItsTurnStillRestartsTheCounter) {
    // From 4 the next call is the fifth. Init() has requested the ad but nothing has filled it, so
    // the turn passes without a video and the count still restarts.
    store.SetInt(AdsManager::InterAdsPlayNumDataName, 4);
    AdsManager::Init();
    AdsManager::ShowInterstitialAds();
    EXPECT_FALSE(service->IsShowing());
    EXPECT_EQ(store.GetInt(AdsManager::InterAdsPlayNumDataName), 0);
}

TEST_F(AdsTest, ADamagedCounterStartsOver) {
    // The count runs from 0 to 4, so 977 cannot be a real one.
    store.SetInt(AdsManager::InterAdsPlayNumDataName, 977);
    AdsManager::Init();
    EXPECT_EQ(AdsManager::Instance()->interAdsNum, 0);
}

TEST_F(AdsTest, TheVideoCoversTheScreensUnderIt) {
    BuildScreens(nullptr);
    Frame();
    InitAndFill();
    AdsManager::RewardAdsShow([] {});
    TapObject("OptionButton");
    EXPECT_FALSE(GameObject::Find("SettingPopup")->ActiveSelf());
    WatchToEnd();
    // The same tap now works, which shows that it was the video that held back the first one.
    TapObject("OptionButton");
    EXPECT_TRUE(GameObject::Find("SettingPopup")->ActiveSelf());
}

TEST_F(AdsTest, BannerComesUpWhereAsked) {
    AdsManager::ShowBannerAds(BannerPosition::Top);
    EXPECT_TRUE(service->IsBannerShown());
    service->HideBanner();
    EXPECT_FALSE(service->IsBannerShown());
}

TEST_F(AdsTest, NetworkFrontEndCallsBackWithTheOutcomeAndIgnoresAnUnreadyPlacement) {
    NetworkAdsManager* network = NetworkAdsManager::Instance();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->android_game_id, "test-game");
    std::vector<bool> results;
    // Nothing is loaded yet, so the callback is not called at all, not even with false.
    network->ShowRewardedAd([&results](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());

    service->Load(LocalAdService::kRewardedPlacement);
    service->FinishLoads();
    network->ShowRewardedAd([&results](bool ok) { results.push_back(ok); });
    TapObject("AdSkipButton");
    service->Load(LocalAdService::kRewardedPlacement);
    service->FinishLoads();
    network->ShowRewardedAd([&results](bool ok) { results.push_back(ok); });
    WatchToEnd();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // Both callbacks have been used by now, so a further result reaches nobody.
    network->HandleShowResult(NetworkAdsManager::ShowResult::Failed);
    EXPECT_EQ(results.size(), 2u);
}

}  // namespace
}  // namespace wm::test

#pragma once
// The screens' fixture with the local advertising provider on short timings and the
// interstitial counter kept in a throw-away save file.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ads/AdsManager.h"
#include "ads/LocalAdService.h"
#include "ads/NetworkAdsManager.h"
#include "platform/store/SaveStore.h"
#include "game/ui/UiScreensFixture.h"

namespace wm::test {

class AdsTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        ResetAds();
        path = (std::filesystem::temp_directory_path() /
                ("wm-ads-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db"))
                   .string();
        std::filesystem::remove(path);
        ASSERT_TRUE(store.Open(path));
        AdsManager::saveStore = &store;
        service = LocalAdService::Instance();
        ASSERT_NE(service, nullptr);
        AdsSettings settings;
        settings.gameId = "test-game";
        settings.loadSeconds = 1;
        settings.rewardedSeconds = 2;
        settings.interstitialSeconds = 1;
        service->Configure(settings);
    }
    void TearDown() override {
        ClearScene();
        ResetAds();
        AdsManager::saveStore = nullptr;
        store.Close();
        std::filesystem::remove(path);
        UiScreensTest::TearDown();
    }
    static void ResetAds() {
        LocalAdService::ResetForTests();
        AdsManager::ResetForTests();
        NetworkAdsManager::ResetForTests();
    }

    // Init asked for both videos; they fill after the load delay.
    void InitAndFill() {
        AdsManager::Init();
        service->FinishLoads();
    }
    // Lets the video playing run out, then taps its close button.
    void WatchToEnd() {
        Seconds(service->Settings().rewardedSeconds + 0.2);
        TapObject("AdCloseButton");
    }

    std::string path;
    SaveStore store;
    LocalAdService* service = nullptr;
};

}  // namespace wm::test

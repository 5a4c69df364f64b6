#include "ui/result/ResultAds.h"

#if __has_include("ads/AdsManager.h")
#include "ads/AdsManager.h"
#define WM_RESULT_HAS_ADS 1
#endif

namespace wm::ResultAds {
namespace {

Fake& Current() {
    static Fake fake;
    return fake;
}

}  // namespace

void SetFake(Fake fake) { Current() = std::move(fake); }

void ShowInterstitialAds() {
    if (Current().interstitial) {
        Current().interstitial();
        return;
    }
#ifdef WM_RESULT_HAS_ADS
    AdsManager::ShowInterstitialAds();
#endif
}

bool IsRewardAdsLoad() {
    if (Current().isRewardLoaded) return Current().isRewardLoaded();
#ifdef WM_RESULT_HAS_ADS
    return AdsManager::IsRewardAdsLoad();
#else
    return false;
#endif
}

void RewardAdsShow(std::function<void()> reward) {
    if (Current().rewardShow) {
        Current().rewardShow(std::move(reward));
        return;
    }
#ifdef WM_RESULT_HAS_ADS
    AdsManager::RewardAdsShow(std::move(reward));
#else
    (void)reward;
#endif
}

}  // namespace wm::ResultAds

/*
 * Sends each ad call to the fake's matching function when that one is set, otherwise to
 * AdsManager. The choice is made per function: a fake with only isRewardLoaded still lets
 * interstitials reach the front end.
 */
#include "ui/result/ResultAds.h"

#include "ads/AdsManager.h"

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
    AdsManager::ShowInterstitialAds();
}

bool IsRewardAdsLoad() {
    if (Current().isRewardLoaded) return Current().isRewardLoaded();
    return AdsManager::IsRewardAdsLoad();
}

void RewardAdsShow(std::function<void()> reward) {
    if (Current().rewardShow) {
        Current().rewardShow(std::move(reward));
        return;
    }
    AdsManager::RewardAdsShow(std::move(reward));
}

}  // namespace wm::ResultAds

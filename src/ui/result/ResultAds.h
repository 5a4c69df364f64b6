#pragma once
// The result screen's way to the advertising front end: the interstitial counted at every
// result, whether a rewarded video is ready, and showing one with a reward. Tests put a
// fake in place of the front end.

#include <functional>

namespace wm::ResultAds {

void ShowInterstitialAds();
// Also asks for a video when none is ready.
bool IsRewardAdsLoad();
// `reward` runs when the video has been watched to the end.
void RewardAdsShow(std::function<void()> reward);

struct Fake {
    std::function<void()> interstitial;
    std::function<bool()> isRewardLoaded;
    std::function<void(std::function<void()>)> rewardShow;
};
// Used instead of the front end while set; an empty Fake goes back to it.
void SetFake(Fake fake);

}  // namespace wm::ResultAds

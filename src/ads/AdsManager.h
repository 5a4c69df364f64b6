#pragma once
// The one front end the screens ask for videos: is a rewarded video available, show one
// and pay its reward when it was watched to the end; an interstitial at every fifth
// stage end; a banner. It sits on the advertising service (LocalAdService) and keeps the
// interstitial counter under "InterAdsNum" in the save store.
//
//     if (AdsManager::IsRewardAdsLoad()) offer->SetActive(true);
//     AdsManager::RewardAdsShow([] { UserManager::AddGold(500); });

#include <functional>
#include <string>

#include "ads/AdsType.h"
#include "core/SceneSingleton.h"

namespace wm {

class LocalAdService;
class SaveStore;

using CallBack = std::function<void()>;

class AdsManager : public SceneSingleton<AdsManager> {
public:
    static constexpr const char* kClassName = "AdsManager";
    static constexpr const char* InterAdsPlayNumDataName = "InterAdsNum";
    // Stage ends that pass without an interstitial before one is tried.
    static constexpr int kInterAdsEvery = 4;

    // Once at start-up; the other operations run it themselves when it has not run.
    static void Init();
    // Asks for a video when none is ready, then answers whether one is.
    static bool IsRewardAdsLoad();
    // The reward replaces any earlier one; without a video ready: the message popup and a new request.
    static void RewardAdsShow(CallBack rewardCall);
    // Every stage end.
    static void ShowInterstitialAds();
    static void ShowBannerAds(BannerPosition position);

    // The counter's store; the game's when not set (tests).
    static inline SaveStore* saveStore = nullptr;

    int interAdsNum = 0;
    CallBack rewardCallBack;

    void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& location);
    bool IsInitialized() const { return m_initialized; }

protected:
    void OnDestroy() override;

private:
    // The instance after Init, or null once the application is quitting.
    static AdsManager* Ready();
    static LocalAdService* Service();
    static SaveStore& Store();
    void InitInstance();

    bool m_initialized = false;
    int m_completedId = 0;
    int m_skippedId = 0;
};

}  // namespace wm

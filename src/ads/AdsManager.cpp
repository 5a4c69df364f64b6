/*
 * Passes requests for videos and banners on to the advertising service and pays a stored reward
 * when a rewarded video finishes. The public operations go through Ready, which on first use
 * starts the service, restores the interstitial counter, subscribes to the completed and skipped
 * events and requests both kinds of video. A reward waits in rewardCallBack between the request
 * and its event, and the counter is saved whenever an interstitial is asked for.
 */
#include "ads/AdsManager.h"

#include "ads/AdsSettings.h"
#include "ads/LocalAdService.h"
#include "core/EventManager.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "ui/UiText.h"

namespace wm {

LocalAdService* AdsManager::Service() { return LocalAdService::Instance(); }

SaveStore& AdsManager::Store() { return saveStore ? *saveStore : SaveStore::Main(); }

AdsManager* AdsManager::Ready() {
    AdsManager* self = Instance();
    if (self && !self->m_initialized) self->InitInstance();
    return self;
}

void AdsManager::Init() { Ready(); }

void AdsManager::InitInstance() {
    LocalAdService* service = Service();
    if (!service) return;
    // Set only once a service exists, so a call that comes too early leaves it off and the next
    // Ready tries again. Once set, the handlers below are not added twice.
    m_initialized = true;
    if (!service->IsInitialized()) {
        const AdsSettings& settings = service->Settings();
        service->Initialize(settings.gameId, settings.testMode);
    }
    SaveStore& store = Store();
    if (store.HasKey(InterAdsPlayNumDataName)) {
        // A damaged value is brought back into the counter's range instead of postponing ads forever.
        const int saved = store.GetInt(InterAdsPlayNumDataName).value_or(0);
        // The counter's range is 0 to 4: a saved 3 is kept, a saved 9 or -1 becomes 0.
        interAdsNum = saved < 0 || saved > kInterAdsEvery ? 0 : saved;
    }
    // The handlers capture this, so their ids are kept for OnDestroy to remove them before the
    // instance goes away.
    m_completedId = service->AddRewardedCompleted(
        [this](const std::string& network, const std::string& location) { RewardedAdCompletedHandler(network, location); });
    m_skippedId = service->AddRewardedSkipped(
        [this](const std::string& network, const std::string& location) { RewardedAdSkippedHandler(network, location); });

    if (service->IsReady(LocalAdService::kInterstitialPlacement)) {
        Log::Info("전면광고 준비완료");
    } else {
        service->Load(LocalAdService::kInterstitialPlacement);
    }
    if (service->IsReady(LocalAdService::kRewardedPlacement)) {
        Log::Info("보상광고 준비완료");
    } else {
        service->Load(LocalAdService::kRewardedPlacement);
    }
}

void AdsManager::OnDestroy() {
    if (!m_initialized) return;
    // The service may already be gone when the whole scene is torn down.
    if (LocalAdService::IsQuitting()) return;
    if (LocalAdService* service = Service()) {
        service->RemoveHandler(m_completedId);
        service->RemoveHandler(m_skippedId);
    }
}

bool AdsManager::IsRewardAdsLoad() {
    if (!Ready()) return false;
    LocalAdService* service = Service();
    if (!service) return false;
    // Load only starts a timer, so the call that starts a request still answers false; a later one
    // answers true once the service's Update has run the time down.
    if (!service->IsReady(LocalAdService::kRewardedPlacement)) service->Load(LocalAdService::kRewardedPlacement);
    return service->IsReady(LocalAdService::kRewardedPlacement);
}

void AdsManager::RewardAdsShow(CallBack rewardCall) {
    AdsManager* self = Ready();
    LocalAdService* service = Service();
    if (!self || !service) return;
    self->rewardCallBack = std::move(rewardCall);
    if (service->IsReady(LocalAdService::kRewardedPlacement)) {
        service->Show(LocalAdService::kRewardedPlacement);
        return;
    }
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, self,
                       PopupData(PopupType::MessagePopup, UiText("AdsLoadFaild"), UiText("AdLoadFaildMessage")));
    service->Load(LocalAdService::kRewardedPlacement);
}

void AdsManager::ShowInterstitialAds() {
    AdsManager* self = Ready();
    LocalAdService* service = Service();
    if (!self || !service) return;
    // From 0, four calls raise the counter to 4; the fifth sets it back to 0 and tries a video. It
    // restarts even when no video is ready.
    if (self->interAdsNum < kInterAdsEvery) {
        ++self->interAdsNum;
    } else {
        self->interAdsNum = 0;
        if (service->IsReady(LocalAdService::kInterstitialPlacement)) {
            service->Show(LocalAdService::kInterstitialPlacement);
            Log::Info("전면광고");
        } else {
            Log::Info("광고 준비되지않음");
        }
        service->Load(LocalAdService::kInterstitialPlacement);
    }
    Store().SetInt(InterAdsPlayNumDataName, self->interAdsNum);
}

void AdsManager::ShowBannerAds(BannerPosition position) {
    if (!Ready()) return;
    if (LocalAdService* service = Service()) service->ShowBanner(position);
}

void AdsManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    if (!rewardCallBack) return;
    // Taken before it runs: one video pays one reward, even if another rewarded video
    // ends later without a new request.
    CallBack reward = std::move(rewardCallBack);
    // A moved-from std::function has an unspecified state, so it is cleared by hand, and before
    // the call, so that the reward can store a new request.
    rewardCallBack = nullptr;
    reward();
}

// Dropping the reward keeps a later completed video from paying for one that was given up.
void AdsManager::RewardedAdSkippedHandler(const std::string&, const std::string&) {
    Log::Info("광고스킵");
    rewardCallBack = nullptr;
}

}  // namespace wm

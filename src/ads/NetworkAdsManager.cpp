/*
 * Offers a rewarded video with a callback that is told whether it was watched to the end, passing
 * the request to the advertising service and the result back.
 */
#include "ads/NetworkAdsManager.h"

#include "ads/AdsSettings.h"
#include "ads/LocalAdService.h"
#include "platform/engine/Log.h"

namespace wm {

void NetworkAdsManager::Initialize() {
    LocalAdService* service = LocalAdService::Instance();
    if (!service) return;
    android_game_id = service->Settings().gameId;
    ios_game_id = android_game_id;
    service->Initialize(android_game_id, service->Settings().testMode);
}

void NetworkAdsManager::ShowRewardedAd(AdCompeleteAction action) {
    LocalAdService* service = LocalAdService::Instance();
    if (!service || !service->IsReady(rewarded_video_id)) return;
    // Stored first, because Show can report Failed before it returns.
    adCompeleteAction = std::move(action);
    service->Show(rewarded_video_id, [this](LocalAdService::ShowResult result) {
        // The cast goes by number, so both enums must keep the same value for each outcome.
        HandleShowResult(static_cast<ShowResult>(result));
    });
}

void NetworkAdsManager::HandleShowResult(ShowResult result) {
    bool rewarded = false;
    switch (result) {
        case ShowResult::Failed: Log::Error("The ad failed to be shown."); break;
        case ShowResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
        case ShowResult::Finished:
            Log::Info("The ad was successfully shown.");
            rewarded = true;
            break;
    }
    // Moved out before the call, so an action that asks for another video does not have its new
    // action cleared afterwards.
    AdCompeleteAction action = std::move(adCompeleteAction);
    adCompeleteAction = nullptr;
    if (action) action(rewarded);
}

}  // namespace wm

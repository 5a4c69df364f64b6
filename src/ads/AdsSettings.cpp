/*
 * Turns the "Ads" scene data into a settings value, with the members' own initial values passed
 * along as defaults, and keeps one shared copy for the rest of the run.
 */
#include "ads/AdsSettings.h"

#include <algorithm>

#include "core/SceneData.h"
#include "platform/engine/Log.h"

namespace wm {

AdsSettings AdsSettings::From(const SceneData& data) {
    AdsSettings s;
    s.gameId = data.String("Ads", "gameId", s.gameId);
    s.testMode = data.Bool("Ads", "testMode", s.testMode);
    // A negative duration becomes 0: with loadSeconds at -2, a load fills on the service's next
    // Update.
    s.loadSeconds = std::max(0.0f, data.Float("Ads", "loadSeconds", s.loadSeconds));
    s.rewardedSeconds = std::max(0.0f, data.Float("Ads", "rewardedSeconds", s.rewardedSeconds));
    s.interstitialSeconds = std::max(0.0f, data.Float("Ads", "interstitialSeconds", s.interstitialSeconds));
    s.fill = data.Bool("Ads", "fill", s.fill);
    if (s.gameId.empty()) {
        Log::Warning(data.FileName() + ": Ads.gameId is empty; the provider runs without an account");
    }
    return s;
}

const AdsSettings& AdsSettings::Get() {
    static const AdsSettings settings = From(SceneData::Get("Ads"));
    return settings;
}

}  // namespace wm

#pragma once
// The advertising settings of assets/Scene/Ads.json, so the account identifier and the
// local provider's timings are data, not code:
//   { "Ads": { "gameId": "...", "loadSeconds": 1.5, "rewardedSeconds": 5, ... } }

#include <string>

namespace wm {

class SceneData;

struct AdsSettings {
    // The ad network account's game identifier (one value for both platforms).
    std::string gameId = "wrackmoor-local";
    bool testMode = true;
    // Real seconds a load request takes before its video is ready.
    float loadSeconds = 1.5f;
    // Length of a rewarded video and of an interstitial, real seconds.
    float rewardedSeconds = 5.0f;
    float interstitialSeconds = 3.0f;
    // Off: no load ever fills (the "no video" paths can be tried by hand).
    bool fill = true;

    static AdsSettings From(const SceneData& data);
    // assets/Scene/Ads.json, read once.
    static const AdsSettings& Get();
};

}  // namespace wm

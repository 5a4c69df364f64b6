#pragma once
// The second, self-contained front end: talks to the advertising service directly and
// tells its caller whether the video was watched to the end. It initialises the
// account when it is created; no screen shows videos through it.

#include <functional>
#include <string>

#include "core/SceneSingleton.h"

namespace wm {

class NetworkAdsManager : public SceneSingleton<NetworkAdsManager> {
public:
    static constexpr const char* kClassName = "NetworkAdsManager";

    enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };
    // true when the video was watched to the end.
    using AdCompeleteAction = std::function<void(bool result)>;

    // The account's game identifier for each platform (the same value), from the settings.
    std::string android_game_id;
    std::string ios_game_id;
    const std::string rewarded_video_id = "rewardedVideo";
    bool adPlay = false;
    AdCompeleteAction adCompeleteAction;

    void Initialize();
    // Nothing happens (no call back) when the placement is not ready.
    void ShowRewardedAd(AdCompeleteAction action);
    void HandleShowResult(ShowResult result);

protected:
    void Awake() override { Initialize(); }
};

}  // namespace wm

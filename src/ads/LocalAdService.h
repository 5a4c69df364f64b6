#pragma once
// The advertising service the front ends sit on: rewarded videos, interstitials and a
// banner, with readiness queries, load requests, show requests and completion events.
// This provider is local: there is no network. A load fills after a short real-time
// delay and a "video" is an overlay over every screen with a countdown; a rewarded
// video can be skipped at any time and closed once the countdown is over, an
// interstitial only closed once it is over. Results and events arrive on the main
// thread from the overlay's taps, so tests can drive it frame by frame.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsSettings.h"
#include "ads/AdsType.h"
#include "core/SceneSingleton.h"

namespace wm {

class Button;
class GameObject;
class Image;
class Text;

class LocalAdService : public SceneSingleton<LocalAdService> {
public:
    static constexpr const char* kClassName = "LocalAdService";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kBannerPlacement = "banner";
    static constexpr const char* kNetworkName = "Local";

    enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultHandler = std::function<void(ShowResult)>;
    // (network, location) of the rewarded video that ended.
    using RewardedHandler = std::function<void(const std::string& network, const std::string& location)>;

    // Timings and fill; the settings file's when not set.
    void Configure(const AdsSettings& settings) { m_settings = settings; }
    const AdsSettings& Settings() const { return m_settings; }

    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return m_initialized; }
    const std::string& GameId() const { return m_gameId; }

    bool IsReady(const std::string& placement) const;
    // Starts filling the placement unless it is ready or filling already.
    void Load(const std::string& placement);
    bool IsLoading(const std::string& placement) const;
    // Plays the placement; an unready one or a second video while one plays fails at once.
    void Show(const std::string& placement, ResultHandler onResult = nullptr);
    bool IsShowing() const { return m_showing; }

    void ShowBanner(BannerPosition position);
    void HideBanner();
    bool IsBannerShown() const;

    // Rewarded-video events: completed (watched to the end and closed) and skipped.
    int AddRewardedCompleted(RewardedHandler handler);
    int AddRewardedSkipped(RewardedHandler handler);
    void RemoveHandler(int id);

    // The overlay's buttons.
    void SkipTap();
    void CloseTap();
    // Seconds left of the video playing, 0 when over or none plays.
    float RemainingSeconds() const { return m_remaining; }

    // Every load in flight fills now (tests, the data check).
    void FinishLoads();

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildOverlay();
    void End(ShowResult result);
    void RefreshOverlay();
    static void Notify(const std::vector<std::pair<int, RewardedHandler>>& handlers, const std::string& location);

    AdsSettings m_settings = AdsSettings::Get();
    bool m_initialized = false;
    std::string m_gameId;
    std::map<std::string, bool> m_ready;
    std::map<std::string, float> m_loading;  // placement -> seconds left

    bool m_showing = false;
    std::string m_showingPlacement;
    ResultHandler m_onResult;
    float m_length = 0;
    float m_remaining = 0;

    int m_nextHandlerId = 1;
    std::vector<std::pair<int, RewardedHandler>> m_completed;
    std::vector<std::pair<int, RewardedHandler>> m_skipped;

    GameObject* m_overlay = nullptr;
    Image* m_progress = nullptr;
    Text* m_countdown = nullptr;
    Text* m_title = nullptr;
    Button* m_skip = nullptr;
    Button* m_close = nullptr;
    GameObject* m_banner = nullptr;
};

}  // namespace wm

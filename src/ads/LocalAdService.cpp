/*
 * Simulates an ad network with timers and an overlay. Load puts a placement in m_loading, Update
 * counts it down and marks it in m_ready, and Show uses up that mark and starts the countdown that
 * Update then runs. The overlay stays up until SkipTap or CloseTap reaches End, which resets the
 * state, then reports to the caller's result handler and, for a rewarded video, to the subscribed
 * handlers. Initialize has to come before Load, and one video plays at a time.
 */
#include "ads/LocalAdService.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"

namespace wm {
namespace {

// Over every screen and popup of the game.
constexpr int kOverlayOrder = 1000;

bool IsRewarded(const std::string& placement) { return placement == LocalAdService::kRewardedPlacement; }

// Fractions of the parent, x from the left and y from the top: TopRight gives {1, 0}.
Vec2 BannerAnchor(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return {0.5f, 0};
        case BannerPosition::Bottom: return {0.5f, 1};
        case BannerPosition::TopLeft: return {0, 0};
        case BannerPosition::TopRight: return {1, 0};
        case BannerPosition::BottomLeft: return {0, 1};
        case BannerPosition::BottomRight: return {1, 1};
    }
    return {0.5f, 1};
}

}  // namespace

void LocalAdService::Awake() { BuildOverlay(); }

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
    // The first call wins: later ones leave the game id as it is, so more than one front end can
    // call this.
    if (m_initialized) return;
    m_initialized = true;
    m_gameId = gameId;
    Log::Info("LocalAdService: initialised for \"" + gameId + "\"" + (testMode ? " (test mode)" : ""));
}

bool LocalAdService::IsReady(const std::string& placement) const {
    const auto it = m_ready.find(placement);
    return it != m_ready.end() && it->second;
}

bool LocalAdService::IsLoading(const std::string& placement) const { return m_loading.count(placement) != 0; }

void LocalAdService::Load(const std::string& placement) {
    if (!m_initialized) {
        Log::Warning("LocalAdService: load of \"" + placement + "\" before initialisation ignored");
        return;
    }
    if (IsReady(placement) || IsLoading(placement)) return;
    // Without fill a request is taken and never answered, as a network with no stock would.
    if (!m_settings.fill) return;
    // Even with loadSeconds at 0 the placement is not ready on return; it becomes so in the next
    // Update or FinishLoads.
    m_loading[placement] = m_settings.loadSeconds;
}

void LocalAdService::FinishLoads() {
    for (const auto& [placement, left] : m_loading) m_ready[placement] = true;
    m_loading.clear();
}

void LocalAdService::Update() {
    // Unscaled time, so loads and videos keep running whatever the game's time scale is.
    const float dt = Time::UnscaledDeltaTime();
    for (auto it = m_loading.begin(); it != m_loading.end();) {
        it->second -= dt;
        if (it->second <= 0) {
            m_ready[it->first] = true;
            it = m_loading.erase(it);
        } else {
            ++it;
        }
    }
    // At 0 the video is over but still showing: nothing more is counted, and the overlay waits for
    // CloseTap.
    if (!m_showing || m_remaining <= 0) return;
    m_remaining = std::max(0.0f, m_remaining - dt);
    RefreshOverlay();
}

void LocalAdService::Show(const std::string& placement, ResultHandler onResult) {
    if (m_showing || !IsReady(placement)) {
        Log::Warning("LocalAdService: \"" + placement + "\" is not ready to show");
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    // One load pays for one showing. With the mark cleared, Load accepts the placement again, even
    // while this video still plays.
    m_ready[placement] = false;
    m_showing = true;
    m_showingPlacement = placement;
    m_onResult = std::move(onResult);
    m_length = IsRewarded(placement) ? m_settings.rewardedSeconds : m_settings.interstitialSeconds;
    m_remaining = m_length;
    if (m_title) m_title->SetText(UiText(IsRewarded(placement) ? "Ads_RewardedTitle" : "Ads_InterstitialTitle"));
    if (m_overlay) m_overlay->SetActive(true);
    // Needed here as well as in Update: a video of length 0 is over at once, and Update would
    // return before refreshing.
    RefreshOverlay();
}

void LocalAdService::RefreshOverlay() {
    const bool over = m_remaining <= 0;
    // With 3.2 of 5 seconds left the bar is 0.36 full and the countdown rounds up to 4, so it
    // shows 1 until the very end. A length of 0 gives a full bar instead of a division by zero.
    if (m_progress) m_progress->SetFillAmount(m_length > 0 ? 1.0f - m_remaining / m_length : 1.0f);
    if (m_countdown) m_countdown->SetText(over ? "" : std::to_string(static_cast<int>(std::ceil(m_remaining))));
    // A rewarded video may be given up at any time; an interstitial only ends.
    if (m_skip) m_skip->gameObject()->SetActive(!over && IsRewarded(m_showingPlacement));
    // Both buttons sit in the same place on the screen, so they must not be active together;
    // testing over in opposite ways ensures that.
    if (m_close) m_close->gameObject()->SetActive(over);
}

void LocalAdService::SkipTap() {
    if (!m_showing || m_remaining <= 0 || !IsRewarded(m_showingPlacement)) return;
    End(ShowResult::Skipped);
}

void LocalAdService::CloseTap() {
    if (!m_showing || m_remaining > 0) return;
    End(ShowResult::Finished);
}

void LocalAdService::End(ShowResult result) {
    // Copied because the member is cleared below, before the placement is needed for the events.
    const std::string placement = m_showingPlacement;
    ResultHandler onResult = std::move(m_onResult);
    m_onResult = nullptr;
    m_showing = false;
    m_showingPlacement.clear();
    m_remaining = 0;
    if (m_overlay) m_overlay->SetActive(false);
    // State is settled before anyone hears of it: a handler may ask for the next video.
    if (onResult) onResult(result);
    // An interstitial reports only through onResult; for a rewarded video the events follow that
    // call.
    if (!IsRewarded(placement)) return;
    if (result == ShowResult::Finished) Notify(m_completed, placement);
    if (result == ShowResult::Skipped) Notify(m_skipped, placement);
}

void LocalAdService::Notify(const std::vector<std::pair<int, RewardedHandler>>& handlers,
                            const std::string& location) {
    // A copy: a handler may add or remove handlers.
    const auto copy = handlers;
    // A handler removed during this round is still called from the copy, and one added waits for
    // the next event.
    for (const auto& [id, handler] : copy) {
        if (handler) handler(kNetworkName, location);
    }
}

// Both lists draw from one counter, so an id names one handler across the two and RemoveHandler
// needs no kind. Ids start at 1, so 0 matches none.
int LocalAdService::AddRewardedCompleted(RewardedHandler handler) {
    m_completed.emplace_back(m_nextHandlerId, std::move(handler));
    return m_nextHandlerId++;
}

int LocalAdService::AddRewardedSkipped(RewardedHandler handler) {
    m_skipped.emplace_back(m_nextHandlerId, std::move(handler));
    return m_nextHandlerId++;
}

void LocalAdService::RemoveHandler(int id) {
    auto drop = [id](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }),
                   list.end());
    };
    drop(m_completed);
    drop(m_skipped);
}

void LocalAdService::ShowBanner(BannerPosition position) {
    if (!m_banner) return;
    if (auto* strip = m_banner->GetComponent<Image>()) {
        const Vec2 anchor = BannerAnchor(position);
        // Anchor and pivot get the same point, so the strip's own corner or edge, not its middle,
        // lies on the matching one of the screen.
        strip->SetAnchor(anchor);
        strip->pivot = anchor;
    }
    m_banner->SetActive(true);
}

void LocalAdService::HideBanner() {
    if (m_banner) m_banner->SetActive(false);
}

bool LocalAdService::IsBannerShown() const { return m_banner && m_banner->ActiveSelf(); }

void LocalAdService::BuildOverlay() {
    const UiStyle& style = UiStyle::Get();
    Transform* root = &transform();

    m_overlay = ui::MakeScreen("AdOverlay", root, kOverlayOrder);
    Transform* t = &m_overlay->transform();
    // Opaque and hit-testing: nothing under the video takes a tap while it plays.
    ui::MakeFullScreen("AdShade", t, {0.02f, 0.02f, 0.03f, 0.96f});
    Image* frame = ui::MakePanel("AdFrame", t, {0, -20}, {860, 480});
    Transform* f = &frame->transform();
    m_title = ui::MakeText("AdTitleText", f, "", {0, -180}, {800, 70}, style.fontSize * 1.4f, style.accent);
    ui::MakeImage("AdPicture", f, "UI/IconPlay", {0, -30}, {180, 180}, style.dimText);
    Image* track = ui::MakeImage("AdTrack", f, "", {0, 110}, {760, 20}, style.panelEdge);
    m_progress = ui::MakeImage("AdProgress", &track->transform(), "", {}, {}, style.accent);
    m_progress->Stretch();
    m_progress->filled = true;
    m_countdown = ui::MakeText("AdCountdownText", f, "", {0, 170}, {200, 60}, style.fontSize * 1.3f, style.text);
    m_skip = ui::MakeButton("AdSkipButton", t, UiText("Ads_Skip"), {-40, 40}, {200, 80}, [this] { SkipTap(); },
                            false, {1, 0});
    m_skip->GetComponent<Widget>()->pivot = {1, 0};
    m_close = ui::MakeButton("AdCloseButton", t, UiText("Ads_Close"), {-40, 40}, {200, 80}, [this] { CloseTap(); },
                             true, {1, 0});
    m_close->GetComponent<Widget>()->pivot = {1, 0};
    m_close->cancel = true;
    m_close->firstFocus = true;

    // One order below the video overlay, which therefore covers the banner. The canvas stays
    // active; ShowBanner and HideBanner switch only the strip.
    GameObject* bannerCanvas = ui::MakeScreen("AdBannerCanvas", root, kOverlayOrder - 1);
    bannerCanvas->SetActive(true);
    Image* strip = ui::MakePanel("AdBanner", &bannerCanvas->transform(), {}, {640, 90}, {0.5f, 1});
    strip->pivot = {0.5f, 1};
    ui::MakeText("AdBannerText", &strip->transform(), UiText("Ads_Banner"), {}, {600, 80}, style.fontSize,
                 style.dimText);
    m_banner = strip->gameObject();
    m_banner->SetActive(false);
}

}  // namespace wm

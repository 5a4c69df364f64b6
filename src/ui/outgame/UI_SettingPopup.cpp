/*
 * Joins the popup's controls to the profile, the audio, the drawing settings, the save store and
 * the platform. Start gives the switches their callbacks and first values, and OnEnable reads the
 * current values again. A music or sound switch changes the profile and the audio and then writes
 * its one key to the store, while the frame cap and antialiasing go to their own classes. Language
 * changes and the store page go through callbacks installed once for the whole program, not for
 * one popup.
 */
#include "ui/outgame/UI_SettingPopup.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "core/GameManager.h"
#include "core/LoadingSceneManager.h"
#include "core/SceneData.h"
#include "data/TableManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Antialiasing.h"
#include "platform/render/FramePacing.h"
#include "platform/store/SaveStore.h"
#include "platform/widgets/Button.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/UiSound.h"
#include "ui/common/ToggleSwitch.h"

namespace wm {
namespace {

// A function-local static is built on first use, so an opener can be installed before or after a
// popup exists.
UI_SettingPopup::UrlOpener& Opener() {
    static UI_SettingPopup::UrlOpener opener;
    return opener;
}

UI_SettingPopup::LanguageChanger& Changer() {
    static UI_SettingPopup::LanguageChanger changer;
    return changer;
}

}  // namespace

void UI_SettingPopup::SetLanguageChanger(LanguageChanger changer) { Changer() = std::move(changer); }

void UI_SettingPopup::ChooseLanguage(const std::string& code) {
    UiSound::PlaySfx("Button_Click_Nor");
    // An empty std::function throws when called, so without an installed changer the tap only
    // clicks.
    if (Changer()) Changer()(code);
}

void UI_SettingPopup::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void UI_SettingPopup::Start() {
    if (musicSwitch) musicSwitch->Init([this](bool on) { SetMusic(on); }, UserManager::BGMSound());
    if (sfxSwitch) sfxSwitch->Init([this](bool on) { SetSfx(on); }, UserManager::SFXSound());
    if (frameCapSwitch) frameCapSwitch->Init([this](bool on) { SetFrameCap(on); }, FramePacing::Capped());
    if (antialiasingSwitch) antialiasingSwitch->Init([this](bool on) { SetAntialiasing(on); }, Antialiasing::On());
}

void UI_SettingPopup::OnEnable() {
    ShowSwitches();
    // A question left open when the popup was closed must not be waiting at the next opening.
    if (resetCheck) resetCheck->SetActive(false);
}

void UI_SettingPopup::ShowSwitches() {
    if (musicSwitch) musicSwitch->Toggle(UserManager::BGMSound());
    if (sfxSwitch) sfxSwitch->Toggle(UserManager::SFXSound());
    if (frameCapSwitch) frameCapSwitch->Toggle(FramePacing::Capped());
    // Shows what this machine draws with, the automatic choice included.
    if (antialiasingSwitch) antialiasingSwitch->Toggle(Antialiasing::On());
}

void UI_SettingPopup::SetFrameCap(bool on) {
    FramePacing::SetCapped(on);
    UiSound::PlaySfx("Button_Click_Option");
}

void UI_SettingPopup::SetAntialiasing(bool on) {
    // The switch can only say On or Off, so the first tap replaces the automatic choice.
    Antialiasing::SetChoice(on ? AntialiasingChoice::On : AntialiasingChoice::Off);
    UiSound::PlaySfx("Button_Click_Option");
}

// The profile is set first, so the choice holds for this run even when SaveSwitch finds the store
// closed. SetMuteBgm is given the same value as the profile, not its inverse.
void UI_SettingPopup::SetMusic(bool on) {
    UserManager::SetBGMSound(on);
    UiSound::SetMuteBgm(on);
    UiSound::PlaySfx("Button_Click_Option");
    SaveSwitch(SaveManager::kBgmKey, on);
}

void UI_SettingPopup::SetSfx(bool on) {
    UserManager::SetSFXSound(on);
    UiSound::SetMuteSfx(on);
    UiSound::PlaySfx("Button_Click_Option");
    SaveSwitch(SaveManager::kSfxKey, on);
}

void UI_SettingPopup::SaveSwitch(const char* key, bool on) {
    // Written at once, so a crash before the next full save does not lose the choice.
    SaveStore& store = saveStore ? *saveStore : SaveStore::Main();
    if (!store.IsOpen()) {
        Log::Warning(std::string("UI_SettingPopup: the save store is not open; \"") + key +
                     "\" is kept until the next full save");
        return;
    }
    store.SetBool(key, on);
}

void UI_SettingPopup::Close() {
    UiSound::PlaySfx("Button_Click_Nor");
    gameObject()->SetActive(false);
}

void UI_SettingPopup::DataResetButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    // One stray tap must not wipe every car, skill and coin.
    if (resetCheck) {
        // The tap ends here; the wipe waits for a separate call to DataReset, which does not ask
        // again.
        resetCheck->SetActive(true);
        return;
    }
    DataReset();
}

void UI_SettingPopup::DataResetCancel() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (resetCheck) resetCheck->SetActive(false);
}

// Store, profile, tables and progress are all reset before the scene load is asked for, so "Start"
// begins from the cleared state. Emptying the store alone would leave the old progress in memory,
// where a later full save could write it back.
void UI_SettingPopup::DataReset() {
    SaveStore& store = saveStore ? *saveStore : SaveStore::Main();
    store.DeleteAll();
    UserManager::DataReset();
    TableManager::DataReset();
    GameManager::DataReset();
    LoadingSceneManager::LoadScene("Start", "Dragon");
}

void UI_SettingPopup::SetStoreUrl(std::string url) {
    m_storeUrl = std::move(url);
    // This class works out the button's visibility only here, so ratingButton has to be set before
    // the call.
    if (ratingButton) ratingButton->gameObject()->SetActive(!m_storeUrl.empty());
}

// A missing value or an empty string means that no page is set and returns "" in silence. Any
// other value that fails the tests also returns "", but with a reason.
std::string UI_SettingPopup::ConfiguredStoreUrl(const SceneData& data, std::string* problem) {
    const nlohmann::json* value = data.Raw("Settings", "storeUrl");
    if (!value || (value->is_string() && value->get_ref<const std::string&>().empty())) return "";
    std::string refusal;
    if (!value->is_string()) {
        refusal = "expected a string; the rate button is hidden";
    } else {
        const std::string& url = value->get_ref<const std::string&>();
        // Handed to the system's opener as it stands: only a web page, never a file or a command.
        constexpr std::string_view kScheme = "https://";
        // The size must exceed the 8 characters of the scheme, so the bare scheme fails and the
        // index in the test below has a character to read. Each character of the address is
        // lowered before comparing, so an upper-case scheme passes too.
        const bool https = url.size() > kScheme.size() &&
                           std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
                               return a == std::tolower(static_cast<unsigned char>(b));
                           });
        // Refuses spaces, control characters and DEL. The cast matters where char is signed: a
        // UTF-8 byte such as 0xC3 would otherwise be negative and count as below the space.
        const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
        });
        // A slash right after the scheme would mean an empty host, so that is refused as well.
        if (https && clean && url[kScheme.size()] != '/') return url;
        // Quoted as JSON: a stray newline or control character shows as itself, not as a new log line.
        refusal = value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                  " is not an https:// address; the rate button is hidden";
    }
    // A caller that collects problems gets the file name in the message; one that passes null gets
    // a warning in the log instead.
    if (problem) {
        *problem = data.FileName() + ": Settings.storeUrl: " + refusal;
    } else {
        data.Warn("Settings.storeUrl", refusal);
    }
    return "";
}

void UI_SettingPopup::CheckStoreUrl(std::vector<std::string>& problems) {
    const std::string file = "Scene/UI.json";
    const std::optional<std::string> text = Assets::ReadText(file);
    if (!text) return;  // a missing or malformed file is the scene files' check
    std::string problem;
    // The returned address is not needed here. The problem text stays empty for an accepted or
    // unset page, so only a refusal is added.
    ConfiguredStoreUrl(SceneData::FromText(file, *text), &problem);
    if (!problem.empty()) problems.push_back(problem);
}

void UI_SettingPopup::RatingApp() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (m_storeUrl.empty()) return;
    if (!Opener()) {
        Log::Warning("UI_SettingPopup: no way to open " + m_storeUrl + " on this platform");
        return;
    }
    if (!Opener()(m_storeUrl)) Log::Warning("UI_SettingPopup: could not open " + m_storeUrl);
}

}  // namespace wm

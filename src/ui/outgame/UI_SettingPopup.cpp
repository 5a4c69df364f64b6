#include "ui/outgame/UI_SettingPopup.h"

#include "core/GameManager.h"
#include "core/LoadingSceneManager.h"
#include "core/SceneData.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/UiSound.h"
#include "ui/common/ToggleSwitch.h"

namespace wm {
namespace {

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
    if (Changer()) Changer()(code);
}

void UI_SettingPopup::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void UI_SettingPopup::Start() {
    if (musicSwitch) musicSwitch->Init([this](bool on) { SetMusic(on); }, UserManager::BGMSound());
    if (sfxSwitch) sfxSwitch->Init([this](bool on) { SetSfx(on); }, UserManager::SFXSound());
}

void UI_SettingPopup::OnEnable() {
    ShowSwitches();
    if (resetCheck) resetCheck->SetActive(false);
}

void UI_SettingPopup::ShowSwitches() {
    if (musicSwitch) musicSwitch->Toggle(UserManager::BGMSound());
    if (sfxSwitch) sfxSwitch->Toggle(UserManager::SFXSound());
}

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
        resetCheck->SetActive(true);
        return;
    }
    DataReset();
}

void UI_SettingPopup::DataResetCancel() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (resetCheck) resetCheck->SetActive(false);
}

void UI_SettingPopup::DataReset() {
    SaveStore& store = saveStore ? *saveStore : SaveStore::Main();
    store.DeleteAll();
    UserManager::DataReset();
    TableManager::DataReset();
    GameManager::DataReset();
    LoadingSceneManager::LoadScene("Start", "Dragon");
}

void UI_SettingPopup::RatingApp() {
    UiSound::PlaySfx("Button_Click_Nor");
    const std::string url = SceneData::Get("UI").String("Settings", "storeUrl", "https://wrackmoor.example/store");
    if (!Opener()) {
        Log::Warning("UI_SettingPopup: no way to open " + url + " on this platform");
        return;
    }
    if (!Opener()(url)) Log::Warning("UI_SettingPopup: could not open " + url);
}

}  // namespace wm

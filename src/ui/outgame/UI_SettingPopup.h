#pragma once
// The settings popup of the main menu: music and sound-effect switches (kept in the
// profile and written to the save at once), the 40 fps hold of windowed play (a setting
// of this machine), the full data reset (after a confirmation) and a link to the game's
// store page (Settings.storeUrl of Scene/UI.json; the button is hidden while no https://
// address is set there).

#include <functional>
#include <string>
#include <vector>

#include "ui/UIComponent.h"
#include "ui/popup/IPopup.h"

namespace wm {

class Button;
class GameObject;
class SaveStore;
class SceneData;
class ToggleSwitch;

class UI_SettingPopup : public UIComponent, public IPopup {
public:
    // Opens an address in the platform's browser or store app; false when it could not.
    using UrlOpener = std::function<bool(const std::string&)>;
    // Switches the game to a language ("en", "ko"), keeps the choice and shows the menus in it.
    using LanguageChanger = std::function<void(const std::string&)>;

    ToggleSwitch* musicSwitch = nullptr;
    ToggleSwitch* sfxSwitch = nullptr;
    ToggleSwitch* frameCapSwitch = nullptr;
    ToggleSwitch* antialiasingSwitch = nullptr;
    // The "really reset everything?" question; may be null (then the reset runs at once).
    GameObject* resetCheck = nullptr;
    // Where the switches are written; null is the game's store.
    SaveStore* saveStore = nullptr;
    // "Rate the game"; shown only while there is a store page to open.
    Button* ratingButton = nullptr;

    void SetContent(const PopupData&) override {}

    void Close();
    // The reset button: asks first.
    void DataResetButtonTap();
    void DataResetCancel();
    // Deletes the save, resets profile, tables and progress, and restarts from "Start".
    void DataReset();
    void RatingApp();
    void ChooseLanguage(const std::string& code);
    // The page the rating button opens; "" hides the button.
    void SetStoreUrl(std::string url);
    const std::string& StoreUrl() const { return m_storeUrl; }

    // The store page set in `data` (Settings.storeUrl): "" when none is set or when it is
    // not an https:// address. That one is named (file and field) in `problem`, or in the
    // log when `problem` is null.
    static std::string ConfiguredStoreUrl(const SceneData& data, std::string* problem = nullptr);
    // For --check-data: a store page in Scene/UI.json that the button would refuse.
    static void CheckStoreUrl(std::vector<std::string>& problems);

    // The app installs the platform's way of opening an address.
    static void SetUrlOpener(UrlOpener opener);
    // The app installs how a language choice is kept and applied.
    static void SetLanguageChanger(LanguageChanger changer);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void SetMusic(bool on);
    void SetSfx(bool on);
    void SetFrameCap(bool on);
    void SetAntialiasing(bool on);
    void SaveSwitch(const char* key, bool on);
    void ShowSwitches();

    std::string m_storeUrl;
};

}  // namespace wm

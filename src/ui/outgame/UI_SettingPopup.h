#pragma once
// The settings popup of the main menu: music and sound-effect switches (kept in the
// profile and written to the save at once), the full data reset (after a confirmation)
// and a link to the game's store page.

#include <functional>
#include <string>

#include "ui/UIComponent.h"
#include "ui/popup/IPopup.h"

namespace wm {

class GameObject;
class SaveStore;
class ToggleSwitch;

class UI_SettingPopup : public UIComponent, public IPopup {
public:
    // Opens an address in the platform's browser or store app; false when it could not.
    using UrlOpener = std::function<bool(const std::string&)>;
    // Switches the game to a language ("en", "ko"), keeps the choice and shows the menus in it.
    using LanguageChanger = std::function<void(const std::string&)>;

    ToggleSwitch* musicSwitch = nullptr;
    ToggleSwitch* sfxSwitch = nullptr;
    // The "really reset everything?" question; may be null (then the reset runs at once).
    GameObject* resetCheck = nullptr;
    // Where the switches are written; null is the game's store.
    SaveStore* saveStore = nullptr;

    void SetContent(const PopupData&) override {}

    void Close();
    // The reset button: asks first.
    void DataResetButtonTap();
    void DataResetCancel();
    // Deletes the save, resets profile, tables and progress, and restarts from "Start".
    void DataReset();
    void RatingApp();
    void ChooseLanguage(const std::string& code);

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
    void SaveSwitch(const char* key, bool on);
    void ShowSwitches();
};

}  // namespace wm

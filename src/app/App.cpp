#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Paths.h"
#include "app/RunMode.h"
#include "app/MainScene.h"
#include "app/MenuScript.h"
#include "app/Scenes.h"
#include "app/Simulator.h"
#include "app/StartController.h"
#include "app/Settings.h"
#include "app/WorldHooks.h"
#include "data/DataCheck.h"
#include "data/TableManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StartupTrace.h"
#include "platform/engine/Time.h"
#include "platform/locale/Localization.h"
#include "platform/render/Antialiasing.h"
#include "platform/render/FramePacing.h"
#include "platform/render/Window.h"
#include "platform/render/SystemBrowser.h"
#include "platform/store/SaveStore.h"
#include "platform/widgets/SpriteRegistry.h"
#include "presentation/SoundCatalog.h"
#include "ui/ScreenGallery.h"
#include "ui/outgame/UI_SettingPopup.h"

namespace wm {
namespace {

int UsageError(const std::string& message) {
    std::cerr << "wrackmoor: " << message << "\n" << UsageText();
    return 2;
}

bool IsContentFolder(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(dir) / "DataTable", ec) &&
           std::filesystem::is_directory(std::filesystem::path(dir) / "Localization", ec);
}

int RunDataCheck(const AppOptions& opt) {
    const std::string dir = opt.checkDataDir.empty() ? Assets::Root() : opt.checkDataDir;
    // A folder named on the command line that is not game content is a command-line mistake, as for --assets.
    if (!opt.checkDataDir.empty() && !IsContentFolder(dir))
        return UsageError(dir + " holds no game content (DataTable/ and Localization/ are missing)");
    if (dir.empty()) {
        std::cerr << "wrackmoor: the game content was not found; give the folder: --check-data DIR\n";
        return 1;
    }
    return wm::RunDataCheck(dir, std::cout, {SoundCatalog::CheckTable, UI_SettingPopup::CheckStoreUrl});
}

// A broken table would crash the first screen that reads it: refuse to start instead.
bool TablesLoad() {
    // Built anew: the asset root or the save may differ from an earlier start in this process.
    TableManager::DataReset();
    std::vector<std::string> problems = TableManager::LoadProblems();
    // A language file that does not read would show keys instead of texts: as bad as a broken table.
    for (const std::string& line : DataCheck::CheckLocalizationFiles(DataCheck::Languages(Assets::Root()))) {
        Log::Error(line);
        problems.push_back(line);
    }
    if (problems.empty()) return true;
    // Each problem is in the log with its file, row and field.
    std::cerr << "wrackmoor: cannot start: " << DataCheck::Summary(problems) << " (`wrackmoor --check-data` lists them)\n";
    return false;
}

// `--screen list` names them on stdout; an unknown name is a usage error with the list.
int ListScreens(std::ostream& out) {
    out << "screens:";
    for (const std::string& name : ScreenGallery::Names()) out << " " << name;
    out << "\n";
    return 0;
}

// A window draws its art at the window's size and keeps the drawings for the next start.
// The title's picture, the first thing shown, is drawn while the window opens.
void PrepareWindowArt(const AppOptions& opt) {
    SpriteRegistry::Main().SetCacheDirectory(ArtCachePath());
    const bool titleFirst = opt.screen.empty() && !opt.drive && !opt.run && opt.menuScriptJournal.empty();
    // A full screen's size is known only once the display is open.
    if (!titleFirst || opt.fullscreen) return;
    const WindowConfig defaults;
    PrepareLoadingPicture(opt.windowWidth > 0 ? Vec2{float(opt.windowWidth), float(opt.windowHeight)}
                                              : Vec2{float(defaults.width), float(defaults.height)});
}

uint64_t SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int RunApp(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return UsageError(parsed.error);
    const AppOptions& opt = parsed.options;
    if (opt.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!opt.logPath.empty() && !Log::OpenFile(opt.logPath)) return UsageError("cannot write the log file " + opt.logPath);
    if (!opt.assetsDir.empty() && !Assets::SetRoot(opt.assetsDir))
        return UsageError(opt.assetsDir + " holds no game content (DataTable/ and Localization/ are missing)");
    if (opt.checkData) return RunDataCheck(opt);
    if (opt.screen == "list") return ListScreens(std::cout);
    if (!opt.screen.empty() && !ScreenGallery::Has(opt.screen)) {
        std::cerr << "wrackmoor: no screen named '" << opt.screen << "'; ";
        ListScreens(std::cerr);
        return 2;
    }
    if (Assets::Root().empty()) {
        std::cerr << "wrackmoor: the game content was not found; start it with --assets DIR\n";
        return 1;
    }

    const uint64_t seed = opt.seed ? *opt.seed : SeedFromClock();
    Random::Seed(seed);
    Log::Info("seed " + std::to_string(seed));

    Settings settings = Settings::Load(SettingsPath());
    if (!settings.language.empty()) Localization::SetLanguage(settings.language);
    FramePacing::SetCapped(settings.capFrameRate);
    Antialiasing::SetChoice(Antialiasing::Parse(settings.antialiasing).value_or(AntialiasingChoice::Auto));
    startup_trace::Mark("command line and settings");

    // A sample screen must not touch the player's save: it runs on a store in memory.
    std::string savePath = !opt.savePath.empty() ? opt.savePath : !opt.screen.empty() ? ":memory:" : DefaultSavePath();
    if (opt.simulate) {
        std::string error;
        savePath = SimulationSavePath(opt.savePath, &error);
        if (!error.empty()) return UsageError(error);
        // Stderr is the progress line's; --log still gets everything.
        if (opt.logPath.empty()) Log::SetMuted(true);
    }
    std::string storeMessage;
    if (!SaveStore::Main().Open(savePath, &storeMessage)) {
        std::cerr << "wrackmoor: the save store " << savePath << " cannot be opened: " << storeMessage << "\n";
        return 1;
    }
    if (!storeMessage.empty()) Log::Warning(storeMessage);
    if (SaveStore::Main().IsReadOnly())
        Log::Warning("the save " + savePath + " cannot be written: this session plays on, but nothing of it is saved");

    startup_trace::Mark("save store opened");
    if (!TablesLoad()) {
        SaveStore::Main().Close();
        return 1;
    }
    if (opt.storeState) {
        std::cout << "STATE " << StoreState(SaveStore::Main(), TableManager::CarInfoTable()).dump() << std::endl;
        SaveStore::Main().Close();
        return 0;
    }

    startup_trace::Mark("data tables and languages");
    int exitCode = 0;
    {
        AppOptions windowOptions = opt;
        windowOptions.fullscreen = opt.fullscreen || settings.fullscreen;
        windowOptions.headless = opt.headless || opt.simulate.has_value();
        if (!windowOptions.headless) PrepareWindowArt(windowOptions);
        FrameLoop loop(windowOptions);
        if (!loop.Start()) {
            SaveStore::Main().Close();
            return 1;
        }
        startup_trace::Mark("window, renderer and sound device");
        InstallWorldHooks();
        // A language chosen in the settings is kept and the menus come back up in it.
        UI_SettingPopup::SetLanguageChanger([&settings](const std::string& code) {
            Localization::SetLanguage(code);
            settings.language = code;
            settings.Save(SettingsPath());
            SceneManager::LoadScene("Wrackmoor");
        });
        // Written at once too: the choice survives a crash before quitting.
        FramePacing::SetListener([&settings](bool capped) {
            settings.capFrameRate = capped;
            settings.Save(SettingsPath());
        });
        Antialiasing::SetListener([&settings](AntialiasingChoice choice) {
            settings.antialiasing = Antialiasing::Name(choice);
            settings.Save(SettingsPath());
        });
        // Headless runs (tests, bots) never start a browser.
        if (!loop.IsHeadless()) UI_SettingPopup::SetUrlOpener(OpenInSystemBrowser);
        RegisterScenes();
        const bool scripted = !opt.menuScriptJournal.empty();
        if (opt.simulate) {
            StartServices();
            exitCode = RunSimulateMode(opt, seed);
        } else if (!opt.screen.empty()) {
            StartServices();
            SceneManager::LoadScene("Wrackmoor");
            SceneManager::ProcessPendingLoad();
            ScreenGallery::OpenWhenReady(opt.screen);
        } else if (opt.drive || opt.run || scripted) {
            // The direct modes skip the title and loading screens.
            SetMainSceneMode(opt.run ? MainSceneMode::Run : scripted ? MainSceneMode::Menu : MainSceneMode::Drive, &opt);
            StartServices();
            SceneManager::LoadScene("Wrackmoor");
        } else {
            SceneManager::LoadScene("Start");
        }
        SceneManager::ProcessPendingLoad();
        startup_trace::Mark("first scene built");
        if (scripted) StartMenuScript(opt.menuScriptJournal, seed, opt.run);
        if (!opt.simulate) loop.Run();
        if (!loop.ScreenshotOk()) exitCode = 1;
        if (!loop.IsHeadless()) {
            // F11 during play is remembered for the next start.
            settings.fullscreen = loop.IsFullscreen();
            settings.capFrameRate = FramePacing::Capped();
            settings.Save(SettingsPath());
        }

        UI_SettingPopup::SetLanguageChanger(nullptr);
        FramePacing::SetListener(nullptr);
        Antialiasing::SetListener(nullptr);
        UI_SettingPopup::SetUrlOpener(nullptr);
        // Quitting the way a window close does: every component hears it, the profile is saved.
        Engine::ApplicationQuit();
        ResetProcessWorld();
    }
    SaveStore::Main().Close();
    if (opt.simulate) RemoveSimulationSave(opt.savePath, savePath);
    Log::CloseFile();
    return exitCode;
}

}  // namespace wm

#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Paths.h"
#include "app/MainScene.h"
#include "app/MenuScript.h"
#include "app/Scenes.h"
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
#include "platform/engine/Time.h"
#include "platform/locale/Localization.h"
#include "platform/store/SaveStore.h"

namespace wm {
namespace {

int UsageError(const std::string& message) {
    std::cerr << "wrackmoor: " << message << "\n" << UsageText();
    return 2;
}

int RunDataCheck(const AppOptions& opt) {
    const std::string dir = opt.checkDataDir.empty() ? Assets::Root() : opt.checkDataDir;
    if (dir.empty()) {
        std::cerr << "wrackmoor: the game content was not found; give the folder: --check-data DIR\n";
        return 1;
    }
    return wm::RunDataCheck(dir, std::cout);
}

// A broken table would crash the first screen that reads it: refuse to start instead.
bool TablesLoad() {
    // Built anew: the asset root or the save may differ from an earlier start in this process.
    TableManager::DataReset();
    const std::vector<std::string>& problems = TableManager::LoadProblems();
    if (problems.empty()) return true;
    // Each problem is already in the log with its file, row and field.
    std::cerr << "wrackmoor: cannot start: " << DataCheck::Summary(problems) << " (`wrackmoor --check-data` lists them)\n";
    return false;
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
    if (Assets::Root().empty()) {
        std::cerr << "wrackmoor: the game content was not found; start it with --assets DIR\n";
        return 1;
    }

    const uint64_t seed = opt.seed ? *opt.seed : SeedFromClock();
    Random::Seed(seed);
    Log::Info("seed " + std::to_string(seed));

    Settings settings = Settings::Load(SettingsPath());
    if (!settings.language.empty()) Localization::SetLanguage(settings.language);

    const std::string savePath = opt.savePath.empty() ? DefaultSavePath() : opt.savePath;
    std::string storeMessage;
    if (!SaveStore::Main().Open(savePath, &storeMessage)) {
        std::cerr << "wrackmoor: the save store " << savePath << " cannot be opened: " << storeMessage << "\n";
        return 1;
    }
    if (!storeMessage.empty()) Log::Warning(storeMessage);
    if (SaveStore::Main().IsReadOnly())
        Log::Warning("the save " + savePath + " cannot be written: this session plays on, but nothing of it is saved");

    if (!TablesLoad()) {
        SaveStore::Main().Close();
        return 1;
    }
    if (opt.storeState) {
        std::cout << "STATE " << StoreState(SaveStore::Main(), TableManager::CarInfoTable()).dump() << std::endl;
        SaveStore::Main().Close();
        return 0;
    }

    int exitCode = 0;
    {
        AppOptions windowOptions = opt;
        windowOptions.fullscreen = opt.fullscreen || settings.fullscreen;
        FrameLoop loop(windowOptions);
        if (!loop.Start()) {
            SaveStore::Main().Close();
            return 1;
        }
        InstallWorldHooks();
        RegisterScenes();
        const bool scripted = !opt.menuScriptJournal.empty();
        if (opt.drive || opt.run || scripted) {
            // The direct modes skip the title and loading screens.
            SetMainSceneMode(opt.run ? MainSceneMode::Run : scripted ? MainSceneMode::Menu : MainSceneMode::Drive, &opt);
            StartServices();
            SceneManager::LoadScene("Wrackmoor");
        } else {
            SceneManager::LoadScene("Start");
        }
        SceneManager::ProcessPendingLoad();
        if (scripted) StartMenuScript(opt.menuScriptJournal, seed);
        loop.Run();
        if (!loop.ScreenshotOk()) exitCode = 1;
        if (!loop.IsHeadless()) {
            // F11 during play is remembered for the next start.
            settings.fullscreen = loop.IsFullscreen();
            settings.Save(SettingsPath());
        }

        // Quitting the way a window close does: every component hears it, the profile is saved.
        Engine::ApplicationQuit();
        Engine::Reset();
    }
    SaveStore::Main().Close();
    Log::CloseFile();
    return exitCode;
}

}  // namespace wm

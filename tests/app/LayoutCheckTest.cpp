/*
 * Opens every gallery screen at several window sizes, once per language, and collects the layout
 * faults found on each. The fixture points the process-wide renderer, save store, log and language
 * at test settings and puts them back afterwards. The test loads the menu scene, checks that the
 * designer's layout paths lead to widgets, then walks sizes and screens, letting each screen
 * settle before it is examined.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "app/RunMode.h"
#include "app/Scenes.h"
#include "app/StartController.h"
#include "core/EventManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
#include "platform/nav/Navigation.h"
#include "platform/render/NullRenderer.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"
#include "ui/LayoutCheck.h"
#include "ui/ScreenGallery.h"
#include "ui/UiBuilder.h"
#include "world/JoyStick.h"

namespace wm {
namespace {

struct ScreenSize {
    int width, height;
};
// The first size is also the one the scene is loaded at. The shapes run from 4:3 (1024x768)
// through 16:9 to the very wide 2560x1080.
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}};

// Every screen and popup of the gallery, in each window size and language, over the
// menu scene a player starts in.
class LayoutCheckTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, though TearDown still runs.
        ASSERT_FALSE(Assets::Root().empty());
        // An in-memory database, so the test neither reads nor writes a save file on disk.
        ASSERT_TRUE(SaveStore::Main().Open(":memory:"));
        Log::SetMuted(true);
        Reset();
        Renderer::SetCurrent(&renderer);
    }
    void TearDown() override {
        Reset();
        // The global pointer is cleared while the renderer, a member of this fixture, still
        // exists; otherwise it would dangle once the fixture is destroyed.
        Renderer::SetCurrent(nullptr);
        SaveStore::Main().Close();
        Localization::SetLanguage("en");
        Log::SetMuted(false);
    }
    static void Reset() {
        ResetProcessWorld();
        SetMainSceneMode(MainSceneMode::Menu);
        ResetGameData();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Input is opened and closed around each engine step, with the same virtual frame
            // length the step uses, so results do not hang on the machine's speed.
            Input::BeginFrame(Time::VirtualFrameSeconds());
            Engine::StepVirtual();
            Input::EndFrame();
        }
    }
    void Resize(ScreenSize size) {
        // The renderer, the input and the UI each keep a screen size, so all three must change
        // together.
        renderer.Resize(size.width, size.height);
        Input::SetScreenSize(size.width, size.height);
        UiSystem::SetScreenSize({float(size.width), float(size.height)});
    }

    // Must stay declared above realFonts, whose initializer calls it: members are initialized in
    // order of declaration.
    NullRenderer renderer;
    // No pixels, but texts measured with the game's own fonts: a fit here is a fit on screen.
    bool realFonts = renderer.MeasureWithFonts();
};

TEST_P(LayoutCheckTest, NothingCollidesOverflowsOrLeavesTheWindow) {
    const std::string language = GetParam();
    Localization::SetLanguage(language);
    Resize(kSizes[0]);
    RegisterScenes();
    StartServices();
    SceneManager::LoadScene("Wrackmoor");
    SceneManager::ProcessPendingLoad();
    Frames(5);

    // Every designer's layout entry moves a widget that is there.
    for (const std::string& path : ui::LayoutDataPaths()) {
        // The path is cut at its first slash: "A/B/C" looks up the object A, then "B/C" below it.
        // A missing object leaves t null, which the check below reports as a failure.
        GameObject* go = GameObject::Find(path.substr(0, path.find('/')));
        const Transform* t = go ? go->transform().Find(path.substr(path.find('/') + 1)) : nullptr;
        EXPECT_TRUE(t && t->gameObject()->GetComponent<Widget>()) << "UI.json Layout names no widget: " << path;
    }

    LayoutCheckOptions options;
    options.english = language == "en";
    std::vector<std::string> faults;
    // Sizes outside: pictures are redrawn for each window size, once.
    for (const ScreenSize size : kSizes) {
        Resize(size);
        for (const std::string& screen : ScreenGallery::Names()) {
            ASSERT_TRUE(ScreenGallery::Open(screen)) << screen;
            // Popups punch in and wallet counts roll: let them settle.
            Frames(80);
            UiSystem::Draw(renderer);
            const std::string where =
                screen + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " + language + ": ";
            for (const std::string& fault : FindLayoutFaults(UiSystem::ScreenSize(), options)) {
                // Faults are gathered with their screen, size and language instead of failing at
                // once, so a single run lists them all.
                faults.push_back(where + fault);
            }
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    if (!realFonts) GTEST_LOG_(INFO) << "no fonts found: texts measured by estimate";
}

// Each value becomes GetParam() in a separate test with its own SetUp and TearDown.
INSTANTIATE_TEST_SUITE_P(BothLanguages, LayoutCheckTest, ::testing::Values("en", "ko"));

}  // namespace
}  // namespace wm

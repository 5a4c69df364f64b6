/*
 * Writes short JSON texts to a file in the temp directory and checks what Settings::Load makes of
 * each. A value of the wrong type, an unknown choice or text that does not parse must end in the
 * field's default, not in an error. A Save followed by a Load then shows that chosen values
 * survive the trip through the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Settings.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// The 40 fps hold among the machine's settings: read when well-formed, the default otherwise.
TEST(SettingsTest, TheFrameRateHoldIsReadSavedAndDefaultsToTheDisplaysRefresh) {
    Log::SetMuted(true);
    const fs::path path = fs::temp_directory_path() / "wm-settings-test.json";
    struct Case {
        const char* text;
        bool capped;
    } const cases[] = {
        {R"({"language": "en", "fullscreen": false})", false},
        {R"({"capFrameRate": true})", true},
        {R"({"capFrameRate": "yes"})", false},
        {R"({"capFrameRate": tru)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(path) << c.text;
        EXPECT_EQ(Settings::Load(path.string()).capFrameRate, c.capped);
    }
    Settings s;
    s.language = "ko";
    // Both this and "off" below differ from the defaults, so a Save that dropped either field
    // would fail the checks.
    s.capFrameRate = true;
    s.antialiasing = "off";
    ASSERT_TRUE(s.Save(path.string()));
    const Settings back = Settings::Load(path.string());
    EXPECT_TRUE(back.capFrameRate);
    EXPECT_EQ(back.language, "ko");
    EXPECT_EQ(back.antialiasing, "off");
    fs::remove(path);
    Log::SetMuted(false);
}

TEST(SettingsTest, AnUnknownAntialiasingChoiceFallsBackToAutomatic) {
    Log::SetMuted(true);
    const fs::path path = fs::temp_directory_path() / "wm-settings-aa-test.json";
    const struct {
        const char* text;
        const char* choice;
    } cases[] = {
        {R"({"antialiasing": "on"})", "on"},
        {R"({"antialiasing": "off", "fullscreen": true})", "off"},
        {R"({"antialiasing": "8x"})", "auto"},
        {R"({"antialiasing": true})", "auto"},
        {R"({})", "auto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path) << c.text;
        EXPECT_EQ(Settings::Load(path.string()).antialiasing, c.choice);
    }
    fs::remove(path);
    Log::SetMuted(false);
}

}  // namespace
}  // namespace wm

#pragma once
// Settings of this machine (not of the player's progress): language and display.
// A missing or broken file gives the defaults and a log line; it is rewritten on quit.

#include <string>

namespace wm {

struct Settings {
    std::string language;  // "en", "ko"; empty: from the locale
    bool fullscreen = false;
    // Windowed play held at 40 frames a second instead of the display's refresh.
    bool capFrameRate = false;
    // Smoothed edges: "auto" (on a graphics card, off in software GL), "on" or "off".
    std::string antialiasing = "auto";

    static Settings Load(const std::string& path);
    bool Save(const std::string& path) const;
};

}  // namespace wm

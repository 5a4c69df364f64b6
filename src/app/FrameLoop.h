#pragma once
// The process's frame loop: a real window with a real clock, or headless on the virtual clock.
// A window presents at the display's refresh (vsync) or at the 40 cap (FramePacing); the
// game's rules step at a fixed rate either way and bodies are drawn between steps.

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace wm {

class Renderer;
class Window;

class FrameLoop {
public:
    explicit FrameLoop(const AppOptions& options);
    ~FrameLoop();

    // Opens the window when one is wanted and a display exists; otherwise says so and goes
    // headless. False only when a window was needed (a screenshot) and none could be made.
    bool Start();
    // Runs frames until the window closes, `--frames` is reached or `ShouldStop` says so.
    void Run();
    void RequestStop() { m_stopRequested = true; }

    bool IsHeadless() const { return m_window == nullptr; }
    bool IsFullscreen() const;
    Renderer& GetRenderer() { return *m_renderer; }

    // Writes the last frame as a PNG; false with a log line when there is nothing to read.
    bool SaveScreenshot(const std::string& path);
    // False when `--screenshot` was asked for and could not be written.
    bool ScreenshotOk() const { return m_options.screenshotPath.empty() || m_screenshotOk; }

private:
    void StepOnce(float realSeconds, bool virtualClock);
    void DrawFrame();
    void HandleWindowKeys();
    void LimitFrameRate(double frameStartSeconds) const;
    // Follows a change of the 40 cap made on the settings screen.
    void ApplyPacing();

    const AppOptions m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    bool m_stopRequested = false;
    int m_framesRun = 0;
    bool m_screenshotOk = false;
    int m_uiHook = -1;
    bool m_capped = false;
};

}  // namespace wm

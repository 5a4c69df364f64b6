#pragma once
// The game window with its OpenGL 3.3 core context. No SDL or GL type shows here, so the
// app can own a window without including either.
//
// Events: PollEvents() drains the SDL queue once per frame. It handles the window's own
// events (focus, close, resize) and then hands every event, unchanged, to each raw hook in
// the order added. A hook gets `const SDL_Event*` as `sdlEvent`; only code under
// src/platform/ (the input module) may cast it back. Hooks run on the main thread, inside
// PollEvents, and may add or remove hooks while they run (changes apply from the next event).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wm {

struct WindowConfig {
    std::string title = "Wrackmoor";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // tests and probes render off-screen
    // Present at the display's refresh; off when the game paces itself (the 40 cap).
    bool vsync = false;
    // Accept SDL's off-screen driver when no display exists (tests, screenshots of headless runs).
    bool allowOffscreen = false;
};

struct WindowCallbacks {
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    std::function<void()> onCloseRequested;
    std::function<void(int, int)> onResized;  // drawable size in pixels
};

class Window {
public:
    using RawEventHook = void (*)(const void* sdlEvent, void* user);

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and a GL 3.3 core context. On failure logs one line saying why,
    // keeps it in LastError() and returns false; the app then runs headless.
    bool Open(const WindowConfig& config = {});
    void Close();
    bool IsOpen() const { return m_window != nullptr; }
    const std::string& LastError() const { return m_lastError; }

    // True when a video driver starts and a GL 3.3 core context can be made (tried on a
    // hidden window that is closed again). `reason` gets the failure.
    static bool DisplayAvailable(std::string* reason = nullptr, bool allowOffscreen = false);

    void PollEvents();
    void AddRawEventHook(RawEventHook hook, void* user);
    void RemoveRawEventHook(RawEventHook hook, void* user);
    void SetCallbacks(WindowCallbacks callbacks) { m_callbacks = std::move(callbacks); }

    // Borderless fullscreen on the current display; the app binds F11 to ToggleFullscreen.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!m_fullscreen); }
    bool IsFullscreen() const { return m_fullscreen; }

    bool HasFocus() const { return m_hasFocus; }
    bool CloseRequested() const { return m_closeRequested; }
    void ClearCloseRequest() { m_closeRequested = false; }

    // Size in window coordinates (what mouse events use) and in pixels (what GL draws).
    int Width() const;
    int Height() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetTitle(const std::string& title);
    void SwapBuffers();
    // Swaps so far: the back buffer's content is gone after each.
    uint64_t SwapCount() const { return m_swaps; }
    // Swaps wait for the display's refresh; false when the driver refuses.
    bool SetVsync(bool on);
    bool VsyncOn() const { return m_vsync; }
    // Refresh rate of the display the window is on, 60 when the driver does not say.
    int RefreshRate() const;

    // For platform code only: the SDL_Window* and its id.
    void* NativeHandle() const { return m_window; }
    unsigned WindowId() const;

private:
    void HandleWindowEvent(const void* sdlEvent);

    struct Hook {
        RawEventHook hook;
        void* user;
    };

    void* m_window = nullptr;   // SDL_Window*
    void* m_context = nullptr;  // SDL_GLContext
    bool m_videoStarted = false;
    bool m_vsync = false;
    bool m_fullscreen = false;
    bool m_hasFocus = false;
    bool m_closeRequested = false;
    uint64_t m_swaps = 0;
    std::string m_lastError;
    std::vector<Hook> m_hooks;
    WindowCallbacks m_callbacks;
};

}  // namespace wm

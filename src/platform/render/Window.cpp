/*
 * Brings up the video driver, the window and the GL context in that order and takes them down in
 * reverse, so a failure at any step of opening can leave through the same cleanup. The handles
 * themselves record how far opening got. Events run from SDL's queue through the window's own
 * handler, which updates the focus and close flags and fires the callbacks, and only then reach
 * the raw hooks. While no window is open, size queries answer 0 and swaps do nothing.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace wm {

namespace {

SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowConfig& config) {
    Close();
    m_lastError.clear();
    // The caller's message, SDL_GetError() included, is built before this runs, so the SDL calls
    // in Close() cannot change the text. Close() leaves m_lastError alone, which keeps the reason
    // readable afterwards.
    auto fail = [this](const std::string& why) {
        m_lastError = "Display: " + why + "; running headless";
        Log::Warning(m_lastError);
        Close();
        return false;
    };

    // Without a Wayland session SDL's Wayland attempt only prints noise; skip it unless asked for.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video device (") + SDL_GetError() + ")");
    // SDL counts InitSubSystem calls, so Close() has to give back exactly this one; the flag is
    // set before any later step can fail.
    m_videoStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The off-screen driver draws where nobody sees it: fine for tests and screenshots, not for play.
    if ((driver == "offscreen" || driver == "dummy") && !config.allowOffscreen)
        return fail("no display (only the off-screen video driver is available)");

    // SDL keeps these attributes globally, so the depth of 0 from an earlier fallback would
    // otherwise carry over. They must be set before the window is created, because its pixel
    // format is chosen from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Without multisampling the scene draws straight into the window, which then needs a
    // depth buffer; a display that has none for us still gets the off-screen framebuffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A size of 0 or below is raised to 1: a config of 0 x 720 opens as 1 x 720.
    const int width = std::max(config.width, 1), height = std::max(config.height, 1);
    m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags);
    if (!m_window) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
    }
    if (!m_window) return fail(std::string("cannot create a window (") + SDL_GetError() + ")");

    m_context = SDL_GL_CreateContext(AsWindow(m_window));
    if (!m_context) return fail(std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")");
    if (SDL_GL_MakeCurrent(AsWindow(m_window), m_context) != 0)
        return fail(std::string("cannot use the OpenGL context (") + SDL_GetError() + ")");
    // epoxy asks the current context, so this must follow SDL_GL_MakeCurrent. The version is 10 *
    // major + minor: 3.3 gives 33 and passes, 3.2 gives 32 and fails.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 core is not available (got version " + std::to_string(epoxy_gl_version()) + ")");
    SetVsync(config.vsync);

    m_fullscreen = config.fullscreen;
    // A visible window counts as focused from the start, so a first focus-gained event finds the
    // flag already set and does not run onFocusGained.
    m_hasFocus = !config.hidden;
    m_closeRequested = false;
    if (!config.hidden)
        Log::Info(std::string("Display: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (video driver " + driver + ")");
    return true;
}

void Window::Close() {
    // The context goes before its window, and both before the video subsystem they live in. Each
    // part is checked on its own, so this works after a partly failed Open() and does nothing when
    // called twice. Hooks and callbacks survive for the next Open().
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(AsWindow(m_window));
        m_window = nullptr;
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
    m_fullscreen = false;
    m_hasFocus = false;
}

bool Window::DisplayAvailable(std::string* reason, bool allowOffscreen) {
    Window probe;
    WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    config.vsync = false;
    config.allowOffscreen = allowOffscreen;
    const bool ok = probe.Open(config);
    // The text is copied out here because the probe, and its LastError(), die on return; its
    // destructor also closes the hidden window.
    if (!ok && reason) *reason = probe.LastError();
    return ok;
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The window's own state is updated first, so a hook that asks HasFocus() or
        // CloseRequested() sees the effect of the event it is handed.
        HandleWindowEvent(&event);
        // A hook may change the list; run the ones present when the event arrived.
        const std::vector<Hook> hooks = m_hooks;
        for (const Hook& h : hooks) h.hook(&event, h.user);
    }
}

void Window::HandleWindowEvent(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    if (event.type == SDL_QUIT) {
        m_closeRequested = true;
        if (m_callbacks.onCloseRequested) m_callbacks.onCloseRequested();
        return;
    }
    // The queue is shared by every SDL window in the process; events for other windows stop here
    // but still reach the hooks.
    if (event.type != SDL_WINDOWEVENT || !m_window || event.window.windowID != WindowId()) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Callbacks fire on a change of focus only; a repeated event of the same kind is
            // dropped, here and in the case below.
            if (m_hasFocus) break;
            m_hasFocus = true;
            if (m_callbacks.onFocusGained) m_callbacks.onFocusGained();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!m_hasFocus) break;
            m_hasFocus = false;
            if (m_callbacks.onFocusLost) m_callbacks.onFocusLost();
            break;
        // SDL follows the close of the last window with SDL_QUIT, so one click can reach
        // onCloseRequested through this case and through the branch above.
        case SDL_WINDOWEVENT_CLOSE:
            m_closeRequested = true;
            if (m_callbacks.onCloseRequested) m_callbacks.onCloseRequested();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event's own data1 and data2 are in window coordinates, so the pixel size is
            // queried instead.
            if (m_callbacks.onResized) m_callbacks.onResized(DrawableWidth(), DrawableHeight());
            break;
        default:
            break;
    }
}

void Window::AddRawEventHook(RawEventHook hook, void* user) {
    if (!hook) return;
    // Each pair of function and user pointer is held once. Adding it again moves it to the end of
    // the calling order.
    RemoveRawEventHook(hook, user);
    m_hooks.push_back({hook, user});
}

void Window::RemoveRawEventHook(RawEventHook hook, void* user) {
    std::erase_if(m_hooks, [&](const Hook& h) { return h.hook == hook && h.user == user; });
}

void Window::SetFullscreen(bool on) {
    if (!m_window || on == m_fullscreen) return;
    if (SDL_SetWindowFullscreen(AsWindow(m_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Display: cannot switch fullscreen ") + (on ? "on" : "off") + " (" + SDL_GetError() +
                     ")");
        return;
    }
    // Recorded only once SDL has agreed, so after a refusal the same request is tried again
    // instead of being taken as done.
    m_fullscreen = on;
}

int Window::Width() const {
    int w = 0;
    if (m_window) SDL_GetWindowSize(AsWindow(m_window), &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    if (m_window) SDL_GetWindowSize(AsWindow(m_window), nullptr, &h);
    return h;
}

int Window::DrawableWidth() const {
    int w = 0;
    if (m_window) SDL_GL_GetDrawableSize(AsWindow(m_window), &w, nullptr);
    return w;
}

int Window::DrawableHeight() const {
    int h = 0;
    if (m_window) SDL_GL_GetDrawableSize(AsWindow(m_window), nullptr, &h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    if (m_window) SDL_SetWindowTitle(AsWindow(m_window), title.c_str());
}

bool Window::SetVsync(bool on) {
    if (!m_window) return false;
    // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then plain.
    const bool ok = !on ? SDL_GL_SetSwapInterval(0) == 0
                        : SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    // The swap interval belongs to the current GL context, which is why Open() calls this after
    // making its context current.
    m_vsync = on && ok;
    return ok;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = m_window ? SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(m_window)) : 0;
    // SDL reports a failed display lookup as a negative index, which becomes display 0; a rate of
    // 0 means unspecified.
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Window::SwapBuffers() {
    if (!m_window) return;
    SDL_GL_SwapWindow(AsWindow(m_window));
    ++m_swaps;
}

unsigned Window::WindowId() const { return m_window ? SDL_GetWindowID(AsWindow(m_window)) : 0; }

}  // namespace wm

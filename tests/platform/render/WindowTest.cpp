// The window's event pump, on a hidden window; skipped without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Window.h"
#include "support/GlTestWindow.h"

namespace wm {
namespace {

// Opens a small hidden window for each test. Tests push SDL events into the queue themselves and
// then call PollEvents, so nothing depends on a user or a window manager.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        if (!window.Open(test::HiddenWindowConfig(160, 120))) GTEST_SKIP() << window.LastError();
        window.PollEvents();  // whatever the window system sent on creation
    }
    void TearDown() override {
        window.Close();
        Log::SetMuted(false);
    }

    // Queues a window event addressed to the fixture's window through its id. SDL copies the event
    // into its queue, so the local variable may go out of scope.
    void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window.WindowId();
        e.window.event = kind;
        SDL_PushEvent(&e);
    }

    Window window;
};

// Counts only user events, which the tests push themselves, so stray events from the window system
// cannot disturb the numbers.
void CountEvents(const void* raw, void* user) {
    if (static_cast<const SDL_Event*>(raw)->type == SDL_USEREVENT) ++*static_cast<int*>(user);
}

// A hook is identified by function and user pointer together: the same function with two counters
// makes two hooks, while repeating a pair adds nothing. Otherwise two events would bring the first
// counter to 4.
TEST_F(WindowTest, RawHooksSeeEveryEventUntilRemoved) {
    int first = 0, second = 0;
    window.AddRawEventHook(CountEvents, &first);
    window.AddRawEventHook(CountEvents, &second);
    window.AddRawEventHook(CountEvents, &first);  // the same pair twice is kept once
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    SDL_PushEvent(&user);
    window.PollEvents();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    window.RemoveRawEventHook(CountEvents, &first);
    SDL_PushEvent(&user);
    window.PollEvents();
    // The counter stands still after a single removal, which also shows that the repeated
    // registration left no second entry.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
}

// Quitting the application and closing the window arrive as different SDL events but must end in
// the same flag and callback.
TEST_F(WindowTest, QuitAndCloseBecomeACloseRequest) {
    int closes = 0;
    WindowCallbacks callbacks;
    callbacks.onCloseRequested = [&] { ++closes; };
    window.SetCallbacks(callbacks);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.PollEvents();
    EXPECT_TRUE(window.CloseRequested());
    // Without clearing the flag, the second check would pass on the request left over from the
    // quit event.
    window.ClearCloseRequest();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    window.PollEvents();
    EXPECT_TRUE(window.CloseRequested());
    EXPECT_EQ(closes, 2);
}

// Pushes one gain and two losses in a row; the repeated loss changes nothing and must not call the
// callback again. Callbacks are set after SetUp has drained the queue, so events from the window's
// creation are not counted.
TEST_F(WindowTest, FocusChangesAreReportedOncePerChange) {
    int lost = 0, gained = 0;
    WindowCallbacks callbacks;
    callbacks.onFocusLost = [&] { ++lost; };
    callbacks.onFocusGained = [&] { ++gained; };
    window.SetCallbacks(callbacks);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window.PollEvents();
    EXPECT_FALSE(window.HasFocus());
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 1);
}

TEST_F(WindowTest, OpensWithTheAskedSizeAndCanGoFullscreen) {
    EXPECT_EQ(window.Width(), 160);
    EXPECT_EQ(window.Height(), 120);
    // Only tested as positive, because the drawable size in pixels can differ from the window size
    // on high-density displays.
    EXPECT_GT(window.DrawableWidth(), 0);
    window.ToggleFullscreen();
    EXPECT_TRUE(window.IsFullscreen());
    window.ToggleFullscreen();
    EXPECT_FALSE(window.IsFullscreen());
}

// Passes with or without a display; what it checks is that the answer and the reason agree.
TEST(WindowProbe, ReportsWhetherADisplayIsThere) {
    Log::SetMuted(true);
    std::string reason;
    const bool available = Window::DisplayAvailable(&reason);
    if (available) {
        EXPECT_TRUE(reason.empty());
    } else {
        EXPECT_NE(reason.find("headless"), std::string::npos) << reason;
    }
    Log::SetMuted(false);
}

TEST(WindowWithoutDisplay, FailsCleanlyWithAReason) {
    Log::SetMuted(true);
    // The dummy driver stands for a machine with no display at all.
    const char* before = SDL_getenv("SDL_VIDEODRIVER");
    // Copied because changing the environment may invalidate the pointer from getenv. Afterwards
    // the pointer serves only to tell whether the variable was set at all.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    EXPECT_FALSE(window.Open());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_NE(window.LastError().find("no display"), std::string::npos) << window.LastError();
    // What the app does next must not crash either.
    window.PollEvents();
    // The calls after a failed Open must do nothing: there is no window behind them, fullscreen
    // stays off and the drawable width is 0.
    window.SwapBuffers();
    window.ToggleFullscreen();
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.DrawableWidth(), 0);
    // Restores the variable, or removes it if it was unset, so later tests in the same process see
    // the original driver choice.
    if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    Log::SetMuted(false);
}

}  // namespace
}  // namespace wm

#include "app/FrameLoop.h"

#include <chrono>
#include <future>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/RunMode.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StartupTrace.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/FramePacing.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Window.h"
#include "platform/widgets/UiSystem.h"

namespace wm {
namespace {

double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// A hitch (a breakpoint, a dragged window) must not turn into one giant game step.
constexpr float kMaxRealFrameSeconds = 0.25f;

}  // namespace

FrameLoop::FrameLoop(const AppOptions& options) : m_options(options) {}

FrameLoop::~FrameLoop() {
    if (m_uiHook >= 0) RenderSystem::RemoveHook(m_uiHook);
    Renderer::SetCurrent(nullptr);
    m_renderer.reset();
    AudioDevice::SetCurrent(nullptr);
    Synth::SetSilent(false);
    if (m_window) {
        Input::Shutdown();
        m_window->Close();
    }
}

bool FrameLoop::Start() {
    const bool wantScreenshot = !m_options.screenshotPath.empty();
    std::unique_ptr<SdlAudioDevice> sound;
    if (!m_options.headless) {
        WindowConfig config;
        config.fullscreen = m_options.fullscreen;
        if (m_options.windowWidth > 0) {
            config.width = m_options.windowWidth;
            config.height = m_options.windowHeight;
        }
        // At the display's refresh unless the player holds the game at 40.
        config.vsync = !FramePacing::Capped();
        m_capped = FramePacing::Capped();
        // Opened straight away rather than probed first: a second GL context costs start-up time.
        m_window = std::make_unique<Window>();
        if (m_window->Open(config)) {
            startup_trace::Mark("window opened");
            Input::InitGamepads();
            // The sound device opens beside the renderer's set-up (a sound server may take a while
            // to answer); waited for before anything else touches SDL.
            auto opening = std::async(std::launch::async, [] { return SdlAudioDevice::Open(); });
            m_renderer = GlRenderer::Create(*m_window);
            startup_trace::Mark("renderer made");
            sound = opening.get();
            if (!m_renderer) {
                Log::Error("the OpenGL renderer could not start; running headless");
                sound.reset();
                Input::Shutdown();
                m_window.reset();
            }
        } else {
            std::cerr << "wrackmoor: " << m_window->LastError() << "\n";
            m_window.reset();
        }
    }
    if (!m_window && wantScreenshot) {
        std::cerr << "wrackmoor: --screenshot needs a display (run it under xvfb-run)\n";
        return false;
    }
    if (m_window) {
        m_window->AddRawEventHook(&Input::SdlEventHook, nullptr);
        WindowCallbacks callbacks;
        callbacks.onFocusLost = [] { Engine::ApplicationPause(true); };
        callbacks.onFocusGained = [] { Engine::ApplicationPause(false); };
        callbacks.onResized = [](int, int) {};
        m_window->SetCallbacks(std::move(callbacks));
        // No sound card is no reason to stop: the null device stays in place.
        if (sound) AudioDevice::SetCurrent(std::move(sound));
        Input::SetScreenSize(m_window->Width(), m_window->Height());
    } else {
        // No window, no sound device: the clips only need their lengths.
        Synth::SetSilent(true);
        m_renderer = m_options.windowWidth > 0
                         ? std::make_unique<NullRenderer>(m_options.windowWidth, m_options.windowHeight)
                         : std::make_unique<NullRenderer>();
        Input::SetScreenSize(m_renderer->Width(), m_renderer->Height());
    }
    Renderer::SetCurrent(m_renderer.get());
    UiSystem::SetScreenSize({float(m_renderer->Width()), float(m_renderer->Height())});
    m_uiHook = RenderSystem::AddHook(RenderStage::Overlay, [](Renderer& renderer, const Camera&) { UiSystem::Draw(renderer); });
    return true;
}

void FrameLoop::Run() {
    const bool virtualClock = IsHeadless();
    double last = NowSeconds();
    while (!m_stopRequested && !Engine::IsQuitting() && !RunModeFinished()) {
        if (m_options.frames && m_framesRun >= *m_options.frames) break;
        const double frameStart = NowSeconds();
        if (m_window) {
            m_window->PollEvents();
            if (m_window->CloseRequested()) break;
            Input::SetScreenSize(m_window->Width(), m_window->Height());
        }
        const float real = static_cast<float>(frameStart - last);
        last = frameStart;
        StepOnce(std::min(real, kMaxRealFrameSeconds), virtualClock);
        if (m_framesRun == 0) startup_trace::Mark("first frame's step");
        // Headless, nobody looks: draw only for a screenshot.
        const bool willScreenshot = !m_options.screenshotPath.empty() && m_options.frames && m_framesRun + 1 >= *m_options.frames;
        if (m_window || willScreenshot) DrawFrame();
        if (m_framesRun == 0) startup_trace::Mark("first frame drawn");
        ++m_framesRun;
        const bool lastFrame = m_options.frames && m_framesRun >= *m_options.frames;
        // Read back before the swap: the back buffer is undefined afterwards.
        if (lastFrame && !m_options.screenshotPath.empty()) m_screenshotOk = SaveScreenshot(m_options.screenshotPath);
        if (m_window) {
            HandleWindowKeys();
            ApplyPacing();
            m_window->SwapBuffers();
        }
        if (m_framesRun == 1) {
            // scripts/startup-time.sh reads this line.
            char line[64];
            std::snprintf(line, sizeof line, "start-up: first frame after %.3f s", startup_trace::SinceStart());
            Log::Info(line);
        }
        if (m_window) LimitFrameRate(frameStart);
    }
}

void FrameLoop::StepOnce(float realSeconds, bool virtualClock) {
    const float dt = virtualClock ? Time::VirtualFrameSeconds() : realSeconds;
    Input::BeginFrame(dt);
    Engine::Step(dt);
    Input::EndFrame();
}

void FrameLoop::DrawFrame() { RenderSystem::RenderFrame(); }

void FrameLoop::HandleWindowKeys() {
    if (Input::GetKeyDown(Key::F11)) m_window->ToggleFullscreen();
}

void FrameLoop::LimitFrameRate(double frameStartSeconds) const {
    // Vsync blocks in the swap; the refresh rate is still the ceiling for drivers that
    // accept the swap interval and do not wait (a virtual display).
    const int fps = m_capped ? FramePacing::kCappedFrameRate : m_window->RefreshRate();
    const double budget = 1.0 / fps;
    const double spent = NowSeconds() - frameStartSeconds;
    if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
}

void FrameLoop::ApplyPacing() {
    if (m_capped == FramePacing::Capped()) return;
    m_capped = FramePacing::Capped();
    m_window->SetVsync(!m_capped);
}

bool FrameLoop::IsFullscreen() const { return m_window && m_window->IsFullscreen(); }

bool FrameLoop::SaveScreenshot(const std::string& path) { return m_renderer && m_renderer->SavePng(path); }

}  // namespace wm

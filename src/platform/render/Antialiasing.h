#pragma once
// Smoothing of the scene's edges by multisampling. On a graphics card 4x costs next to
// nothing; in software GL (llvmpipe and kin) it is about half of every frame, so by
// default it is on for hardware and off for software renderers. The player can force it
// either way in the settings; the GL back end reads the choice every frame.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

enum class AntialiasingChoice { Auto, On, Off };

class Antialiasing {
public:
    static constexpr int kSamples = 4;

    static AntialiasingChoice Choice();
    // Tells the listener (the app writes the settings file) when the choice changes.
    static void SetChoice(AntialiasingChoice choice);
    static void SetListener(std::function<void(AntialiasingChoice)> listener);

    // Whether edges are smoothed on a renderer with this GL_RENDERER string.
    static bool OnFor(AntialiasingChoice choice, std::string_view glRenderer);
    // Set by the GL back end when it starts; false until then (headless).
    static void SetRendererName(std::string name);
    static bool On() { return OnFor(Choice(), RendererName()); }
    static const std::string& RendererName();

    // CPU rasterisers, whose every sample costs processor time.
    static bool IsSoftwareRenderer(std::string_view glRenderer);

    // The settings file's words: "auto", "on", "off".
    static const char* Name(AntialiasingChoice choice);
    static std::optional<AntialiasingChoice> Parse(std::string_view name);
};

}  // namespace wm

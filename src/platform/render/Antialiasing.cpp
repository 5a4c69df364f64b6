/*
 * Keeps one process-wide antialiasing choice and the renderer's name, and decides from the two
 * whether smoothing is on. A forced choice wins outright, while Auto looks for known software
 * renderer names in the string. Name and Parse turn the choice into settings words and back.
 */
#include "platform/render/Antialiasing.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace wm {
namespace {

struct AntialiasingState {
    AntialiasingChoice choice = AntialiasingChoice::Auto;
    std::string rendererName;
    std::function<void(AntialiasingChoice)> listener;
};

AntialiasingState& S() {
    static AntialiasingState state;
    return state;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
    // Characters go through unsigned char because tolower is undefined for negative values other
    // than EOF.
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

AntialiasingChoice Antialiasing::Choice() { return S().choice; }

void Antialiasing::SetChoice(AntialiasingChoice choice) {
    AntialiasingState& s = S();
    if (s.choice == choice) return;
    // Stored before the listener runs, so a listener that asks Choice() reads the new value.
    // Setting the same choice again notifies nobody.
    s.choice = choice;
    if (s.listener) s.listener(choice);
}

void Antialiasing::SetListener(std::function<void(AntialiasingChoice)> listener) {
    S().listener = std::move(listener);
}

bool Antialiasing::OnFor(AntialiasingChoice choice, std::string_view glRenderer) {
    switch (choice) {
        case AntialiasingChoice::On:
            return true;
        case AntialiasingChoice::Off:
            return false;
        case AntialiasingChoice::Auto:
            break;
    }
    // Under Auto an empty name counts as off, so nothing is smoothed until a name is set;
    // "LLVMPIPE" is off too, since case is ignored.
    return !glRenderer.empty() && !IsSoftwareRenderer(glRenderer);
}

void Antialiasing::SetRendererName(std::string name) { S().rendererName = std::move(name); }

const std::string& Antialiasing::RendererName() { return S().rendererName; }

bool Antialiasing::IsSoftwareRenderer(std::string_view glRenderer) {
    // Mesa's llvmpipe and softpipe (also under zink on lavapipe), its old swrast,
    // and the Windows fallback that WSL passes through.
    for (std::string_view word : {"llvmpipe", "softpipe", "lavapipe", "swrast", "software rasterizer",
                                  "basic render driver"})
        if (ContainsNoCase(glRenderer, word)) return true;
    return false;
}

const char* Antialiasing::Name(AntialiasingChoice choice) {
    switch (choice) {
        case AntialiasingChoice::On:
            return "on";
        case AntialiasingChoice::Off:
            return "off";
        case AntialiasingChoice::Auto:
            break;
    }
    return "auto";
}

std::optional<AntialiasingChoice> Antialiasing::Parse(std::string_view name) {
    for (AntialiasingChoice c : {AntialiasingChoice::Auto, AntialiasingChoice::On, AntialiasingChoice::Off})
        if (name == Name(c)) return c;
    return std::nullopt;
}

}  // namespace wm

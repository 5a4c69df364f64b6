#pragma once
// What the cases that draw through the real OpenGL back end share: the hidden window they
// draw into and a light that leaves colours checkable.

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace wm::test {

inline WindowConfig HiddenWindowConfig(int width = 320, int height = 240) {
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.vsync = false;
    config.allowOffscreen = true;  // no X server: SDL's off-screen driver still gives GL
    return config;
}

// White light along +z (straight from a camera behind the origin), no ambient, black clear
// and fog and no vignette, so drawn colours can be checked exactly enough.
inline Lighting PlainLighting() {
    Lighting light;
    light.lightDirection = {0, 0, 1};
    light.lightColor = Color::White();
    light.ambient = Color::Black();
    light.clearColor = light.fogColor = Color::Black();
    light.vignette = 0;
    return light;
}

}  // namespace wm::test

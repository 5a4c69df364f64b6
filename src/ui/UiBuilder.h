#pragma once
// Small helpers the screens are built with, so every screen shares one look: dark
// translucent panels, an orange accent, large touch-friendly buttons, laid out against
// the 1280x720 reference screen. Colours and sizes are tunables in assets/Scene/UI.json
// ("Style"). Objects are named after their role; panels bind them by those names.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"

namespace wm {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
class Widget;

struct UiStyle {
    Color panel{0.06f, 0.07f, 0.09f, 0.86f};
    Color panelEdge{0.18f, 0.2f, 0.24f, 0.9f};
    Color accent{1.0f, 0.55f, 0.12f, 1.0f};
    Color button{0.16f, 0.18f, 0.22f, 0.95f};
    Color text{0.95f, 0.95f, 0.95f, 1.0f};
    Color dimText{0.7f, 0.72f, 0.76f, 1.0f};
    Color shade{0, 0, 0, 0.6f};
    float fontSize = 30;
    float titleSize = 84;
    float buttonHeight = 96;

    // The style of assets/Scene/UI.json, read once.
    static const UiStyle& Get();
};

namespace ui {

// A top-level canvas for one screen, made inactive: UIController wakes it at start.
GameObject* MakeScreen(const std::string& name, Transform* parent, int sortOrder);
// A plain child object with a widget rect (no drawing), e.g. a group of buttons.
Widget* MakeGroup(const std::string& name, Transform* parent, Vec2 offset, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
// A rounded dark panel.
Image* MakePanel(const std::string& name, Transform* parent, Vec2 offset, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
Image* MakeImage(const std::string& name, Transform* parent, const std::string& sprite, Vec2 offset, Vec2 size,
                 Color color = Color::White(), Vec2 anchor = {0.5f, 0.5f});
// A full-screen rect in `color` (shades, touch layers).
Image* MakeFullScreen(const std::string& name, Transform* parent, Color color);
Text* MakeText(const std::string& name, Transform* parent, const std::string& text, Vec2 offset, Vec2 size,
               float fontSize, Color color, Vec2 anchor = {0.5f, 0.5f});
// A button (image + button on one object) with a caption text named `name` + "Text".
// `accent` paints it in the accent colour (the main action of a screen).
Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption, Vec2 offset, Vec2 size,
                   std::function<void()> onClick, bool accent = false, Vec2 anchor = {0.5f, 0.5f});

// Designers move and resize widgets without a build: the "Layout" section of
// assets/Scene/UI.json maps an object path under a screen ("Garage/GarageBody/PrevCarButton")
// to any of "anchor" [x, y], "offset" [x, y] and "size" [w, h] in reference units. Paths of
// other screens are left for them; a path naming nothing or a malformed value is logged.
void ApplyLayoutData(GameObject* screenRoot);
// The paths of that section (the layout check makes sure each names a widget).
std::vector<std::string> LayoutDataPaths();

}  // namespace ui
}  // namespace wm

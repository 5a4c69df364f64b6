#pragma once
// A picture in a widget's rect: a sprite by name (empty: a plain rectangle), tinted by
// `color`, optionally cut to a fraction (health bars, cooldown dials, progress bars).

#include <string>
#include <vector>

#include "platform/widgets/Widget.h"

namespace wm {

class Renderer;
struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top;
// radial: the direction from the centre the sweep starts from.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

class Image : public Widget {
public:
    // A picture name under "UI/" ("UI/SmallGoldIcon"); empty draws a plain rectangle.
    std::string sprite;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    // Keeps the sprite's proportions, centred in the rect.
    bool preserveAspect = false;

    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetFillAmount(float v) { fillAmount = Clamp01(v); }

    // Rect the picture fills: the widget rect, or the sprite's proportions inside it.
    Rect PictureRect(const Sprite* pictured) const;
    // Whether a point of the picture, in 0..1 across and down, is inside the fill.
    bool InsideFill(float u, float v) const;
    // The part of picture rect `d` a straight (horizontal or vertical) fill keeps; all of it otherwise.
    Rect FillRect(const Rect& d) const;
    // A radial fill's outline in 0..1 across and down, as a fan: the centre first, then
    // the edge points in sweep order.
    std::vector<Vec2> RadialOutline() const;

    // Sprites draw as textured quads (a fan for radial fills); without textures the
    // picture is cut into single-colour rectangles.
    void Draw(UiDrawContext& context) override;

private:
    // Largest corner of a rounded rect, in pixels.
    float MaxCorner() const;
    void DrawTextured(Renderer& r, TextureId texture, const Sprite& pic, const Rect& d, Color tint) const;
};

}  // namespace wm

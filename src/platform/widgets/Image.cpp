/*
 * Draws a widget's sprite or plain colour, whole or cut down to a fill amount. Draw picks the
 * route: solid shapes become one rectangle unless cut radially, whole circles and rings use the
 * renderer's circles, and the rest goes through DrawTextured when a texture is available. Without
 * one, shapes are built from rects and circles or sampled cell by cell. FillRect, RadialOutline
 * and InsideFill express the same fill as a rectangle, an outline and a point test, so a change to
 * origins or direction must be made to all that cover it.
 */
#include "platform/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {
namespace {

constexpr int kSolidGrid = 32;  // resolution of a cut plain rectangle (radial fills, no textures)
constexpr float kMaxCorner = 28;  // reference units: big panels keep button-sized corners

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Covers columns x0 up to but not including x1. Equality compares colours exactly, so rows merge
// only when they match in full.
struct Run {
    int x0, x1;
    Color color;
    bool operator==(const Run&) const = default;
};

// Draws a grid of colours into `dst` as single-colour rects; rows that repeat the
// row above grow its rects instead of adding new ones.
template <typename Sample>
void DrawGrid(Renderer& r, const Rect& dst, int w, int h, Sample sample) {
    if (w <= 0 || h <= 0) return;
    const float cw = dst.width / float(w);
    const float ch = dst.height / float(h);
    std::vector<Run> pending, row;
    int pendingStart = 0;
    // Draws the held rows, from pendingStart up to but not including endRow, as one rect per run.
    auto flush = [&](int endRow) {
        for (const Run& run : pending) {
            r.DrawRect({dst.x + run.x0 * cw, dst.y + pendingStart * ch, (run.x1 - run.x0) * cw, (endRow - pendingStart) * ch},
                       run.color);
        }
    };
    for (int y = 0; y < h; ++y) {
        row.clear();
        for (int x = 0; x < w; ++x) {
            const Color c = sample(x, y);
            // A skipped cell leaves a gap, so the next visible one fails the x1 == x test and
            // opens a new run.
            if (c.a <= 0) continue;
            if (!row.empty() && row.back().x1 == x && row.back().color == c) {
                row.back().x1 = x + 1;
            } else {
                row.push_back({x, x + 1, c});
            }
        }
        // If rows 0 to 2 match and row 3 differs, flush(3) draws rects three cells tall and row 3
        // becomes the held one. The swap leaves old runs in `row`, which the next round clears.
        if (row != pending) {
            flush(y);
            pending.swap(row);
            pendingStart = y;
        }
    }
    // The last group has no differing row after it to trigger its drawing.
    flush(h);
}

void DrawRoundedRect(Renderer& r, const Rect& d, float radius, Color c) {
    // Without this limit the strips could get negative sizes. On a 100x40 rect a radius of 30
    // becomes 20, leaving a middle 60 wide and side strips of no height.
    radius = std::min(radius, std::min(d.width, d.height) * 0.5f);
    r.DrawRect({d.x + radius, d.y, d.width - 2 * radius, d.height}, c);
    r.DrawRect({d.x, d.y + radius, radius, d.height - 2 * radius}, c);
    r.DrawRect({d.x + d.width - radius, d.y + radius, radius, d.height - 2 * radius}, c);
    for (const Vec2 corner : {Vec2{d.x + radius, d.y + radius}, Vec2{d.x + d.width - radius, d.y + radius},
                              Vec2{d.x + radius, d.y + d.height - radius},
                              Vec2{d.x + d.width - radius, d.y + d.height - radius}}) {
        r.DrawCircle(corner, radius, c);
    }
}

// Where a radial sweep starts, by FillOrigin, as an angle with y down.
constexpr float kRadialStart[4] = {kPi * 0.5f, 0.0f, -kPi * 0.5f, kPi};

// The part of a screen rect inside `clip`, with its texture range cut to match.
void DrawCut(Renderer& r, TextureId texture, Color tint, const Rect& cell, const Rect& cellUv, const Rect& clip) {
    if (cell.width <= 0 || cell.height <= 0) return;
    const float x0 = std::max(cell.x, clip.x), x1 = std::min(cell.x + cell.width, clip.x + clip.width);
    const float y0 = std::max(cell.y, clip.y), y1 = std::min(cell.y + cell.height, clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return;
    // Texture units per screen unit, so the picture is cut and not squeezed: a cell from 0 to 100
    // clipped at 25 draws uv 0.25 to 1.
    const float du = cellUv.width / cell.width, dv = cellUv.height / cell.height;
    const Rect uv{cellUv.x + (x0 - cell.x) * du, cellUv.y + (y0 - cell.y) * dv, (x1 - x0) * du, (y1 - y0) * dv};
    r.DrawSprite({x0, y0, x1 - x0, y1 - y0}, texture, tint, uv);
}

// Rounded rects keep round corners on any proportions: corners drawn unstretched,
// edges and middle stretched between them.
void DrawSliced(Renderer& r, TextureId texture, Color tint, const Sprite& pic, const Rect& d, const Rect& clip,
                float maxCorner) {
    const float corner = std::min(pic.cornerRadius, 0.5f);
    // One size serves both axes, which keeps corners round. A corner of 0.25 on 200x80 gives 20;
    // on 400x200 it would be 50 and is held to maxCorner.
    const float k = std::min(corner * std::min(d.width, d.height), maxCorner);
    const float pw = float(pic.pixels.Width()), ph = float(pic.pixels.Height());
    // The same corner as a fraction of each texture axis: 0.25 on a 64x32 picture is 8 pixels, so
    // ku is 0.125 and kv 0.25.
    const float ku = corner * std::min(pw, ph) / pw, kv = corner * std::min(pw, ph) / ph;
    const float xs[4] = {d.x, d.x + k, d.x + d.width - k, d.x + d.width};
    const float ys[4] = {d.y, d.y + k, d.y + d.height - k, d.y + d.height};
    const float us[4] = {0, ku, 1 - ku, 1};
    const float vs[4] = {0, kv, 1 - kv, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Each of the nine cells is clipped on its own, so a partial fill moves a straight cut
            // across the picture while its corners keep their shape.
            DrawCut(r, texture, tint, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                    {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, clip);
        }
    }
}

// Where a ray from the centre of the unit square leaves it.
Vec2 SquareEdge(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Stretches the direction until its longer part reaches 0.5. At 45 degrees both parts are
    // 0.707, t is 0.707 and the point is the corner (1, 1); the clamp removes rounding beyond the
    // edge.
    const float t = 0.5f / std::max(std::abs(c), std::abs(s));
    return {Clamp01(0.5f + c * t), Clamp01(0.5f + s * t)};
}

}  // namespace

float Image::MaxCorner() const { return kMaxCorner * std::min(m_pixelScale.x, m_pixelScale.y); }

Rect Image::PictureRect(const Sprite* pictured) const {
    if (!preserveAspect || !pictured || m_rect.width <= 0 || m_rect.height <= 0) return m_rect;
    const float aspect = pictured->Aspect();
    Rect r = m_rect;
    // Shrinks the side that is too long and shares out the spare room by pivot: a square picture
    // in 200x100 becomes 100 wide, moved 50 right at pivot 0.5.
    if (r.width / r.height > aspect) {
        r.width = r.height * aspect;
        r.x = m_rect.x + (m_rect.width - r.width) * pivot.x;
    } else {
        r.height = r.width / aspect;
        r.y = m_rect.y + (m_rect.height - r.height) * pivot.y;
    }
    return r;
}

bool Image::InsideFill(float u, float v) const {
    if (!filled) return true;
    const float f = Clamp01(fillAmount);
    const int origin = static_cast<int>(fillOrigin);
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right here and from the top in the vertical case; other
            // values fill from the left or bottom.
            return origin == 1 ? u >= 1.0f - f : u <= f;
        case FillMethod::Vertical:
            return origin == 1 ? v <= f : v >= 1.0f - f;
        case FillMethod::Radial360: {
            if (f >= 1.0f) return true;
            if (f <= 0.0f) return false;
            // Screen y grows down, so atan2 grows clockwise as the player sees it.
            const float point = std::atan2(v - 0.5f, u - 0.5f);
            float sweep = fillClockwise ? point - kRadialStart[origin & 3] : kRadialStart[origin & 3] - point;
            // fmod keeps the sign of its input, so two full turns are added first. A point at
            // angle 0 with a clockwise start at pi/2 gives -pi/2, which becomes 3pi/2.
            sweep = std::fmod(sweep + 4 * kPi, 2 * kPi);
            return sweep <= f * 2 * kPi;
        }
    }
    return true;
}

Rect Image::FillRect(const Rect& d) const {
    // A radial fill keeps the full rectangle, as its cut cannot be expressed as one.
    if (!filled || fillMethod == FillMethod::Radial360) return d;
    const float f = Clamp01(fillAmount);
    const bool far = static_cast<int>(fillOrigin) == 1;
    if (fillMethod == FillMethod::Horizontal) return {far ? d.x + d.width * (1 - f) : d.x, d.y, d.width * f, d.height};
    return {d.x, far ? d.y : d.y + d.height * (1 - f), d.width, d.height * f};
}

std::vector<Vec2> Image::RadialOutline() const {
    // The centre, the sweep's start on the edge, the corners it passes, its end.
    const float f = Clamp01(fillAmount);
    const float start = kRadialStart[static_cast<int>(fillOrigin) & 3];
    const float dir = fillClockwise ? 1.0f : -1.0f;
    const float total = f * 2 * kPi;
    std::vector<Vec2> points{{0.5f, 0.5f}, SquareEdge(start)};
    struct Corner {
        float sweep;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (const Vec2 p : {Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}}) {
        const float angle = std::atan2(p.y - 0.5f, p.x - 0.5f);
        const float sweep = std::fmod(dir * (angle - start) + 4 * kPi, 2 * kPi);
        // Keeps just the corners strictly inside the sweep. A clockwise quarter from the top
        // passes (1, 0) at pi/4, so the outline is the centre, (0.5, 0), (1, 0) and (1, 0.5).
        if (sweep > 0 && sweep < total) corners.push_back({sweep, p});
    }
    // The order met depends on start and direction; unsorted corners would make the triangles fold
    // over one another.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.sweep < b.sweep; });
    for (const Corner& c : corners) points.push_back(c.p);
    points.push_back(SquareEdge(start + dir * total));
    return points;
}

void Image::DrawTextured(Renderer& r, TextureId texture, const Sprite& pic, const Rect& d, Color tint) const {
    // A full sweep takes the rectangle path below, since its start and end would meet at the same
    // point.
    if (filled && fillMethod == FillMethod::Radial360 && fillAmount < 1.0f) {
        const std::vector<Vec2> outline = RadialOutline();
        std::vector<SpriteVertex> triangles;
        triangles.reserve((outline.size() - 2) * 3);
        auto corner = [&](Vec2 uv) { return SpriteVertex{{d.x + uv.x * d.width, d.y + uv.y * d.height}, uv}; };
        // Fans triangles out from the centre, outline[0]. The outline has at least three points,
        // and n points make n - 2 triangles, as reserved above.
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            triangles.push_back(corner(outline[0]));
            triangles.push_back(corner(outline[i]));
            triangles.push_back(corner(outline[i + 1]));
        }
        r.DrawSpriteTriangles(texture, triangles, tint);
        return;
    }
    const Rect clip = FillRect(d);
    if (pic.shape == SpriteShape::RoundedRect) {
        DrawSliced(r, texture, tint, pic, d, clip, MaxCorner());
    } else {
        DrawCut(r, texture, tint, d, {0, 0, 1, 1}, clip);
    }
}

void Image::Draw(UiDrawContext& context) {
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0 || m_rect.width <= 0 || m_rect.height <= 0) return;
    if (filled && fillAmount <= 0) return;
    Renderer& r = context.renderer;
    const Sprite* pic = sprite.empty() ? nullptr : &context.sprites.Get(sprite);
    const Rect d = PictureRect(pic);
    // The first fetch supplies the proportions PictureRect needs; a vector sprite is then fetched
    // again for the size it will be drawn at.
    if (pic && pic->vector) pic = &context.sprites.Get(sprite, {d.width, d.height});
    const bool whole = !filled || fillAmount >= 1.0f;
    const SpriteShape shape = pic ? pic->shape : SpriteShape::Solid;

    if (shape == SpriteShape::Solid) {
        // A solid sprite is treated as one colour, so its first pixel stands for the whole
        // picture.
        const Color tinted = pic ? Mul(c, pic->pixels.Pixel(0, 0)) : c;
        // A plain colour cut straight is still one exact rectangle.
        if (whole || fillMethod != FillMethod::Radial360) {
            r.DrawRect(FillRect(d), tinted);
            return;
        }
        const Sprite& solid = pic ? *pic : context.sprites.Get("UI/Solid");
        if (const TextureId t = solid.texture.For(r, solid.pixels)) {
            // Passes c and not `tinted`: the texture already carries the sprite's colour, which
            // would otherwise be multiplied in twice.
            DrawTextured(r, t, solid, d, c);
            return;
        }
        // Tests the centre of each cell, hence the added half; cells outside the sweep come back
        // clear and are skipped by DrawGrid.
        DrawGrid(r, d, kSolidGrid, kSolidGrid, [&](int x, int y) {
            return InsideFill((x + 0.5f) / kSolidGrid, (y + 0.5f) / kSolidGrid) ? tinted : Color::Clear();
        });
        return;
    }
    // Whole discs and rings stay exact at any size as the renderer's own circles.
    if (whole && shape == SpriteShape::Circle) {
        r.DrawCircle({d.x + d.width * 0.5f, d.y + d.height * 0.5f}, std::min(d.width, d.height) * 0.5f, c);
        return;
    }
    if (whole && shape == SpriteShape::Ring) {
        const float radius = std::min(d.width, d.height) * 0.5f;
        // ringThickness is a fraction of the radius, so the band grows with the ring.
        r.DrawCircle({d.x + d.width * 0.5f, d.y + d.height * 0.5f}, radius, c, radius * pic->ringThickness);
        return;
    }
    // `pic` cannot be null from here on: having no sprite counts as Solid, and that branch has
    // returned on every path.
    if (const TextureId t = pic->texture.For(r, pic->pixels)) {
        DrawTextured(r, t, *pic, d, c);
        return;
    }
    // Without textures: overlapping shapes would show through a see-through colour,
    // so only opaque rounded rects are built from them; the rest is cut into runs.
    if (whole && shape == SpriteShape::RoundedRect && c.a >= 1.0f) {
        DrawRoundedRect(r, d, std::min(pic->cornerRadius * std::min(d.width, d.height), MaxCorner()), c);
        return;
    }
    const PixelImage& px = pic->pixels;
    const int w = px.Width(), h = px.Height();
    // One grid cell per sprite pixel, so the detail follows the picture's resolution and not its
    // size on screen.
    DrawGrid(r, d, w, h, [&](int x, int y) {
        if (!InsideFill((x + 0.5f) / float(w), (y + 0.5f) / float(h))) return Color::Clear();
        return Mul(c, px.Pixel(x, y));
    });
}

}  // namespace wm

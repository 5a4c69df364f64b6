#include "platform/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/widgets/SpriteRegistry.h"

namespace wm {
namespace {

constexpr int kSolidGrid = 32;  // resolution of a cut plain rectangle (radial fills)

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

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
            if (c.a <= 0) continue;
            if (!row.empty() && row.back().x1 == x && row.back().color == c) {
                row.back().x1 = x + 1;
            } else {
                row.push_back({x, x + 1, c});
            }
        }
        if (row != pending) {
            flush(y);
            pending.swap(row);
            pendingStart = y;
        }
    }
    flush(h);
}

void DrawRoundedRect(Renderer& r, const Rect& d, float radius, Color c) {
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

}  // namespace

Rect Image::PictureRect(const Sprite* pictured) const {
    if (!preserveAspect || !pictured || m_rect.width <= 0 || m_rect.height <= 0) return m_rect;
    const float aspect = pictured->Aspect();
    Rect r = m_rect;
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
            return origin == 1 ? u >= 1.0f - f : u <= f;
        case FillMethod::Vertical:
            return origin == 1 ? v <= f : v >= 1.0f - f;
        case FillMethod::Radial360: {
            if (f >= 1.0f) return true;
            if (f <= 0.0f) return false;
            // Screen y grows down, so atan2 grows clockwise as the player sees it.
            static constexpr float kStart[4] = {kPi * 0.5f, 0.0f, -kPi * 0.5f, kPi};
            const float point = std::atan2(v - 0.5f, u - 0.5f);
            float sweep = fillClockwise ? point - kStart[origin & 3] : kStart[origin & 3] - point;
            sweep = std::fmod(sweep + 4 * kPi, 2 * kPi);
            return sweep <= f * 2 * kPi;
        }
    }
    return true;
}

void Image::Draw(UiDrawContext& context) {
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0 || m_rect.width <= 0 || m_rect.height <= 0) return;
    if (filled && fillAmount <= 0) return;
    Renderer& r = context.renderer;
    const Sprite* pic = sprite.empty() ? nullptr : &context.sprites.Get(sprite);
    const Rect d = PictureRect(pic);
    const bool whole = !filled || fillAmount >= 1.0f;
    const SpriteShape shape = pic ? pic->shape : SpriteShape::Solid;

    if (shape == SpriteShape::Solid) {
        const Color tinted = pic ? Mul(c, pic->pixels.Pixel(0, 0)) : c;
        if (whole) {
            r.DrawRect(d, tinted);
            return;
        }
        const float f = Clamp01(fillAmount);
        const bool far = static_cast<int>(fillOrigin) == 1;
        if (fillMethod == FillMethod::Horizontal) {
            r.DrawRect({far ? d.x + d.width * (1 - f) : d.x, d.y, d.width * f, d.height}, tinted);
            return;
        }
        if (fillMethod == FillMethod::Vertical) {
            r.DrawRect({d.x, far ? d.y : d.y + d.height * (1 - f), d.width, d.height * f}, tinted);
            return;
        }
        DrawGrid(r, d, kSolidGrid, kSolidGrid, [&](int x, int y) {
            return InsideFill((x + 0.5f) / kSolidGrid, (y + 0.5f) / kSolidGrid) ? tinted : Color::Clear();
        });
        return;
    }
    // Smooth shapes where the renderer has them; overlapping parts would show through a see-through colour.
    if (whole && shape == SpriteShape::Circle) {
        r.DrawCircle({d.x + d.width * 0.5f, d.y + d.height * 0.5f}, std::min(d.width, d.height) * 0.5f, c);
        return;
    }
    if (whole && shape == SpriteShape::Ring) {
        const float radius = std::min(d.width, d.height) * 0.5f;
        r.DrawCircle({d.x + d.width * 0.5f, d.y + d.height * 0.5f}, radius, c, radius * pic->ringThickness);
        return;
    }
    if (whole && shape == SpriteShape::RoundedRect && c.a >= 1.0f) {
        DrawRoundedRect(r, d, pic->cornerRadius * std::min(d.width, d.height), c);
        return;
    }
    const PixelImage& px = pic->pixels;
    const int w = px.Width(), h = px.Height();
    DrawGrid(r, d, w, h, [&](int x, int y) {
        if (!InsideFill((x + 0.5f) / float(w), (y + 0.5f) / float(h))) return Color::Clear();
        return Mul(c, px.Pixel(x, y));
    });
}

}  // namespace wm

/*
 * Paints the built-in pictures from small geometric tests instead of loading them. Each maker gets
 * a clear canvas from Blank or Icon, then runs Paint with a predicate that says which pixel
 * centres belong to the shape. Paint calls on one canvas are layers, so their order matters: a
 * later opaque colour covers an earlier one. The makers also record the shape and its proportions
 * on the Sprite, next to the pixels.
 */
#include "platform/widgets/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace wm::sprite_art {
namespace {

// The icon coordinates below are written for this 32-pixel canvas, so changing the constant alone
// would leave the drawings at their old size.
constexpr int kIcon = 32;

struct P {
    float x, y;
};

// Paints `color` wherever `inside` holds for a pixel centre.
void Paint(PixelImage& img, Color color, const std::function<bool(float, float)>& inside) {
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (inside(x + 0.5f, y + 0.5f)) img.SetPixel(x, y, color);
        }
    }
}

// Compares squared distances, which avoids a square root per pixel; a point exactly on the rim
// counts as inside.
bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Clamps the point to the rect shrunk by r and measures the distance to the result, so the middle
// and the straight sides pass and only corners are rounded. In a 32 by 32 rect with r 6, (0.5,
// 0.5) clamps to (6, 6) and its squared distance 60.5 exceeds 36, so it is outside. The radius
// must not exceed half the shorter side, or the clamp bounds would cross.
bool InRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r);
    const float cy = std::clamp(y, y0 + r, y1 - r);
    return InCircle(x, y, cx, cy, r);
}

// Convex polygon given clockwise in image space (y down).
bool InConvex(float x, float y, std::initializer_list<P> pts) {
    const P* v = pts.begin();
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const P a = v[i];
        const P b = v[(i + 1) % n];
        // The cross product is negative when the point lies to the outer side of edge a to b. With
        // the points listed the other way round, the interior would be rejected; points on an edge
        // are inside.
        if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
    }
    return true;
}

// Thick line segment with round ends.
bool InCapsule(float x, float y, P a, P b, float radius) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps to its ends, which gives the round caps. A
    // segment of zero length uses t 0 and becomes a circle, avoiding a division by zero.
    const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return InCircle(x, y, a.x + dx * t, a.y + dy * t, radius);
}

Sprite Blank(std::string name, int w, int h, SpriteShape shape = SpriteShape::Pixels) {
    Sprite s;
    s.name = std::move(name);
    s.shape = shape;
    s.pixels.Resize(w, h);  // starts clear
    return s;
}

Sprite Icon(std::string name, const std::function<void(PixelImage&)>& draw) {
    Sprite s = Blank(std::move(name), kIcon, kIcon);
    draw(s.pixels);
    return s;
}

const Color kGold{1.0f, 0.78f, 0.16f};
const Color kGoldDark{0.78f, 0.52f, 0.05f};
const Color kDiamond{0.35f, 0.88f, 1.0f};
const Color kDiamondLight{0.78f, 0.97f, 1.0f};
const Color kFrame{0.30f, 0.33f, 0.38f};
const Color kFrameInner{0.16f, 0.18f, 0.21f};
const Color kSkin{1.0f, 0.84f, 0.68f};

}  // namespace

Sprite MakeSolid(std::string name) {
    Sprite s = Blank(std::move(name), 1, 1, SpriteShape::Solid);
    s.pixels.SetPixel(0, 0, Color::White());
    return s;
}

Sprite MakeRoundedRect(std::string name, int size, float cornerRadius) {
    Sprite s = Blank(std::move(name), size, size, SpriteShape::RoundedRect);
    s.cornerRadius = cornerRadius;
    // The corner radius is a fraction of the side: size 64 with 0.2 gives 12.8 pixels.
    const float r = cornerRadius * size;
    Paint(s.pixels, Color::White(), [&](float x, float y) { return InRoundRect(x, y, 0, 0, float(size), float(size), r); });
    return s;
}

Sprite MakeCircle(std::string name, int size) {
    Sprite s = Blank(std::move(name), size, size, SpriteShape::Circle);
    const float c = size * 0.5f;
    Paint(s.pixels, Color::White(), [&](float x, float y) { return InCircle(x, y, c, c, c); });
    return s;
}

Sprite MakeRing(std::string name, int size, float thickness) {
    Sprite s = Blank(std::move(name), size, size, SpriteShape::Ring);
    s.ringThickness = thickness;
    const float c = size * 0.5f;
    // Thickness is a fraction of the outer radius: size 64 with 0.2 has radius 32, a hole of
    // radius 25.6 and a band 6.4 pixels wide.
    const float inner = c * (1.0f - thickness);
    Paint(s.pixels, Color::White(),
          [&](float x, float y) { return InCircle(x, y, c, c, c) && !InCircle(x, y, c, c, inner); });
    return s;
}

Sprite MakeGradient(std::string name, bool vertical) {
    const int steps = 16;
    Sprite s = Blank(std::move(name), vertical ? 1 : steps, vertical ? steps : 1);
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes the last pixel land exactly on 0.5: pixel 0 is 1.0, pixel 5
        // about 0.83 and pixel 15 is 0.5.
        const float v = 1.0f - 0.5f * float(i) / float(steps - 1);
        s.pixels.SetPixel(vertical ? 0 : i, vertical ? i : 0, Color(v, v, v));
    }
    return s;
}

std::vector<Sprite> MakeIcons() {
    std::vector<Sprite> icons;
    icons.push_back(Icon("UI/SmallGoldIcon", [](PixelImage& img) {
        Paint(img, kGoldDark, [](float x, float y) { return InCircle(x, y, 16, 16, 15); });
        // Radius 12 over the dark disc of radius 15 leaves a dark rim 3 pixels wide.
        Paint(img, kGold, [](float x, float y) { return InCircle(x, y, 16, 16, 12); });
        Paint(img, kGoldDark, [](float x, float y) { return x >= 14 && x <= 18 && y >= 9 && y <= 23; });
    }));
    icons.push_back(Icon("UI/SmallDiamondIcon", [](PixelImage& img) {
        Paint(img, kDiamond, [](float x, float y) { return InConvex(x, y, {{8, 4}, {24, 4}, {30, 12}, {16, 29}, {2, 12}}); });
        Paint(img, kDiamondLight, [](float x, float y) { return InConvex(x, y, {{9, 5}, {16, 5}, {12, 12}, {4, 12}}); });
    }));
    icons.push_back(Icon("UI/NormalSkill", [](PixelImage& img) {
        Paint(img, kFrame, [](float x, float y) { return InRoundRect(x, y, 0, 0, 32, 32, 6); });
        Paint(img, kFrameInner, [](float x, float y) { return InRoundRect(x, y, 3, 3, 29, 29, 4); });
    }));
    icons.push_back(Icon("UI/SkillSlot", [](PixelImage& img) {
        Paint(img, kFrame, [](float x, float y) {
            // The inner rect is cut out rather than painted over, so the slot's middle stays clear
            // around the plus sign.
            return InRoundRect(x, y, 0, 0, 32, 32, 6) && !InRoundRect(x, y, 3, 3, 29, 29, 4);
        });
        Paint(img, kFrame, [](float x, float y) {
            return (x >= 15 && x <= 17 && y >= 10 && y <= 22) || (y >= 15 && y <= 17 && x >= 10 && x <= 22);
        });
    }));
    icons.push_back(Icon("UI/Finger", [](PixelImage& img) {
        Paint(img, kSkin, [](float x, float y) {
            // The capsule spans x 9.5 to 16.5 and ends inside the rounded rect, so finger and hand
            // join without a gap.
            return InCapsule(x, y, {13, 5}, {13, 17}, 3.5f) || InRoundRect(x, y, 9, 14, 27, 29, 5);
        });
    }));
    icons.push_back(Icon("UI/IconClose", [](PixelImage& img) {
        Paint(img, Color::White(), [](float x, float y) {
            return InCapsule(x, y, {7, 7}, {25, 25}, 3) || InCapsule(x, y, {25, 7}, {7, 25}, 3);
        });
    }));
    icons.push_back(Icon("UI/IconPause", [](PixelImage& img) {
        Paint(img, Color::White(), [](float x, float y) {
            return y >= 6 && y <= 26 && ((x >= 8 && x <= 13) || (x >= 19 && x <= 24));
        });
    }));
    icons.push_back(Icon("UI/IconPlay", [](PixelImage& img) {
        Paint(img, Color::White(), [](float x, float y) { return InConvex(x, y, {{9, 5}, {27, 16}, {9, 27}}); });
    }));
    icons.push_back(Icon("UI/IconCheck", [](PixelImage& img) {
        Paint(img, Color::White(), [](float x, float y) {
            return InCapsule(x, y, {6, 17}, {13, 24}, 3) || InCapsule(x, y, {13, 24}, {26, 8}, 3);
        });
    }));
    icons.push_back(Icon("UI/IconStar", [](PixelImage& img) {
        // Five points around the centre; inside when inside any of the point triangles or the core.
        P outer[5], inner[5];
        for (int i = 0; i < 5; ++i) {
            // Y grows down, so -90 degrees points up and the first tip is at (16, 2). The notches
            // sit 36 degrees after their tips, halfway to the next one.
            const float a = (-90.0f + 72.0f * i) * kDeg2Rad;
            const float b = a + 36.0f * kDeg2Rad;
            outer[i] = {16 + 15 * std::cos(a), 17 + 15 * std::sin(a)};
            inner[i] = {16 + 6.2f * std::cos(b), 17 + 6.2f * std::sin(b)};
        }
        Paint(img, kGold, [&](float x, float y) {
            if (InCircle(x, y, 16, 17, 6.5f)) return true;
            for (int i = 0; i < 5; ++i) {
                // Each tip lies between the notch before it and the notch after it; (i + 4) % 5 is
                // i - 1 wrapped, so tip 0 uses notch 4. This order is clockwise, as InConvex
                // requires.
                if (InConvex(x, y, {inner[(i + 4) % 5], outer[i], inner[i]})) return true;
            }
            return false;
        });
    }));
    icons.push_back(Icon("UI/IconLock", [](PixelImage& img) {
        Paint(img, Color(0.8f, 0.8f, 0.85f), [](float x, float y) {
            const bool shackle = InCircle(x, y, 16, 13, 9) && !InCircle(x, y, 16, 13, 5.5f) && y < 15;
            // The legs continue the half ring straight down: its radii 9 and 5.5 around x 16 give
            // the edges 7, 10.5, 21.5 and 25. They reach y 16, overlapping the body that starts at
            // 15.
            const bool legs = y >= 12 && y <= 16 && ((x >= 7 && x <= 10.5f) || (x >= 21.5f && x <= 25));
            return shackle || legs || InRoundRect(x, y, 5, 15, 27, 30, 3);
        });
        Paint(img, kFrameInner, [](float x, float y) { return InCircle(x, y, 16, 21, 2.5f) || (x >= 15 && x <= 17 && y >= 21 && y <= 26); });
    }));
    return icons;
}

Sprite MakePlaceholder(std::string name) {
    Sprite s = Blank(std::move(name), kIcon, kIcon);
    s.placeholder = true;
#ifdef NDEBUG
    // A player sees a quiet empty tile; the log names the missing file.
    const Color base{0.22f, 0.24f, 0.28f, 0.85f};
    Paint(s.pixels, base, [](float x, float y) { return InRoundRect(x, y, 0, 0, 32, 32, 6); });
#else
    // Loud in debug builds, so a missing picture cannot pass unnoticed.
    const Color magenta{1.0f, 0.0f, 0.9f}, black{0.05f, 0.0f, 0.05f};
    Paint(s.pixels, magenta, [](float, float) { return true; });
    // Squares of 8 pixels: pixel (8, 0) sums to 1 and turns black, while (8, 8) sums to 2 and
    // stays magenta.
    Paint(s.pixels, black, [](float x, float y) { return (int(x) / 8 + int(y) / 8) % 2 == 1; });
#endif
    return s;
}

}  // namespace wm::sprite_art

/*
 * Fits a string into its widget's rect and draws it. Draw asks Fit for the lines, pixel size and
 * extent, and Fit returns its stored result while its inputs are unchanged. Otherwise it measures
 * the text as it stands, then wraps and shrinks it until it fits or reaches the floor size.
 * TextOrigin turns the extent into the anchor for DrawText, and InkRect reads the last stored fit,
 * so it needs an earlier Fit to be current.
 */
#include "platform/widgets/Text.h"

#include <algorithm>
#include <vector>

#include "platform/render/Renderer.h"

namespace wm {
namespace {

// Bytes of the UTF-8 character starting at `c`.
size_t CharLength(unsigned char c) { return c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

// Empty parts are kept: "a\n" by '\n' gives "a" and "", and an empty text gives one empty part.
// Running i up to text.size() itself is what emits the last part.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == by) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Breaks one word that is wider than the line between its letters.
void BreakWord(const std::string& word, float width, float px, Renderer& r, std::vector<std::string>& lines) {
    std::string line;
    for (size_t i = 0; i < word.size();) {
        const size_t len = CharLength(static_cast<unsigned char>(word[i]));
        const std::string next = line + word.substr(i, len);
        // A line takes at least one character even when that alone is wider than `width`, so no
        // empty lines come out.
        if (!line.empty() && r.MeasureText(next, px).x > width) {
            lines.push_back(line);
            line = word.substr(i, len);
        } else {
            line = next;
        }
        i += len;
    }
    if (!line.empty()) lines.push_back(line);
}

// Greedy wrapping at spaces; the text's own line breaks stay.
std::string Wrap(const std::string& text, float width, float px, Renderer& r) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text, '\n')) {
        std::string line;
        for (const std::string& word : Split(paragraph, ' ')) {
            // Runs of spaces collapse to one, and leading or trailing ones vanish, but only in
            // text that gets wrapped.
            if (word.empty()) continue;
            const std::string next = line.empty() ? word : line + " " + word;
            if (r.MeasureText(next, px).x <= width) {
                line = next;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            if (r.MeasureText(word, px).x <= width) {
                line = word;
            } else {
                BreakWord(word, width, px, r, lines);
                // The last piece of a broken word starts the next line.
                if (!lines.empty()) {
                    line = lines.back();
                    lines.pop_back();
                }
            }
        }
        // Pushed even when empty, which keeps blank lines between paragraphs.
        lines.push_back(line);
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

}  // namespace

// x is the anchor that DrawText aligns around, while y is the top of the text. Text taller than
// the rect overhangs evenly with Middle: height 40 and text 60 give y - 10.
Vec2 Text::TextOrigin(float textHeight) const {
    Vec2 p{m_rect.x, m_rect.y};
    if (align == TextAlign::Center) p.x += m_rect.width * 0.5f;
    if (align == TextAlign::Right) p.x += m_rect.width;
    if (verticalAlign == VerticalAlign::Middle) p.y += (m_rect.height - textHeight) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) p.y += m_rect.height - textHeight;
    return p;
}

const Text::Fitted& Text::Fit(Renderer& renderer) {
    const float px = PixelSize();
    const float w = m_rect.width, h = m_rect.height;
    // Alignment and colours are not in the key, since they don't change the fit.
    std::string key = text;
    key += '\x1f' + std::to_string(px) + ',' + std::to_string(w) + ',' + std::to_string(h) + (wrap ? "w" : "n") +
           std::to_string(minFontSize);
    if (key == m_fitKey) return m_fitted;
    m_fitKey = std::move(key);
    m_fitted = {text, px, text.empty() || px <= 0 ? Vec2{0, 0} : renderer.MeasureText(text, px), true};
    if (text.empty() || px <= 0 || w <= 0 || h <= 0) return m_fitted;
    // Half a pixel of slack: measures are whole pixels, rects are not.
    auto inside = [&](Vec2 e) { return e.x <= w + 0.5f && e.y <= h + 0.5f; };
    if (inside(m_fitted.extent)) return m_fitted;

    const float floorUnits = minFontSize > 0 ? minFontSize : std::max(kSmallestFloor, fontSize * kFloorFraction);
    // Capped at px so the floor never exceeds the size asked for: fontSize 10 gives 12 units, cut
    // back to 10, so the text is wrapped but not shrunk.
    const float floorPx = std::min(px, floorUnits * m_pixelScale.y);
    // At 32 px with a floor of 19.2 the sizes tried are 32, 29.44, 27.08 and so on to 19.40, then
    // 19.2 exactly. The last try is kept even if it overflows, with `fits` false.
    for (float size = px;; size = std::max(floorPx, size * 0.92f)) {
        const std::string lines = wrap ? Wrap(text, w, size, renderer) : text;
        const Vec2 extent = renderer.MeasureText(lines, size);
        m_fitted = {lines, size, extent, inside(extent)};
        if (m_fitted.fits || size <= floorPx) break;
    }
    return m_fitted;
}

Rect Text::InkRect() const {
    const Vec2 e = m_fitted.extent;
    Vec2 o = TextOrigin(e.y);
    if (align == TextAlign::Center) o.x -= e.x * 0.5f;
    if (align == TextAlign::Right) o.x -= e.x;
    return {o.x, o.y, e.x, e.y};
}

void Text::Draw(UiDrawContext& context) {
    if (text.empty() || PixelSize() <= 0) return;
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0) return;
    Renderer& r = context.renderer;
    const Fitted& fit = Fit(r);
    const float px = fit.pixelSize;
    const Vec2 origin = TextOrigin(fit.extent.y);
    if (outline && outlineWidth > 0) {
        // The rim shrinks with the fitted text: width 2 at scale 1.5, asked 48 px and fitted to
        // 24, gives 1.5 px.
        const float o = outlineWidth * m_pixelScale.y * px / PixelSize();
        Color rim = outlineColor;
        rim.a *= c.a;
        for (const Vec2 d : {Vec2{-o, 0}, Vec2{o, 0}, Vec2{0, -o}, Vec2{0, o}}) {
            r.DrawText(fit.lines, origin.x + d.x, origin.y + d.y, px, rim, align);
        }
    }
    r.DrawText(fit.lines, origin.x, origin.y, px, c, align);
}

}  // namespace wm

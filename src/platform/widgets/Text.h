#pragma once
// A line (or lines) of UTF-8 text in a widget's rect; Korean and any other script the
// renderer's font covers. The size is in reference units and scales with the canvas.
// Labels let taps through by default, so a caption never steals its button's press.
//
// A text never spills out of its rect: when it is too wide it wraps at spaces (and,
// for a word longer than the line, between letters), and when it is still too big it
// shrinks step by step down to `minFontSize`. A rect of zero size is not a box (the
// text is drawn at its size around the rect's point).

#include <string>

#include "platform/widgets/Widget.h"

namespace wm {

class Renderer;

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Widget {
public:
    std::string text;
    float fontSize = 32;
    // Floor of the shrinking, in reference units; 0: kFloorFraction of fontSize.
    float minFontSize = 0;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // A rim drawn under the glyphs so light text reads over a busy arena.
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2;  // reference units

    static constexpr float kFloorFraction = 0.6f;
    static constexpr float kSmallestFloor = 12.0f;

    // What is drawn once fitted into the rect: the lines, their pixel size and extent.
    struct Fitted {
        std::string lines;
        float pixelSize = 0;
        Vec2 extent{0, 0};
        bool fits = true;  // false: even the floor size with wrapping overflows the rect
    };

    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }
    // Pixel size asked for, after the canvas scale (the fitted one may be smaller).
    float PixelSize() const { return fontSize * m_pixelScale.y; }
    // Top-left anchor point DrawText gets for a text of the given pixel height.
    Vec2 TextOrigin(float textHeight) const;
    // Fits the text into the current rect with this renderer's measures (cached until
    // the text, size or rect change).
    const Fitted& Fit(Renderer& renderer);
    // The screen rect the fitted glyphs cover, from the last Fit.
    Rect InkRect() const;

    void Draw(UiDrawContext& context) override;

private:
    Fitted m_fitted;
    std::string m_fitKey;
};

}  // namespace wm

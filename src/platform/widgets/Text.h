#pragma once
// A line (or lines) of UTF-8 text in a widget's rect; Korean and any other script the
// renderer's font covers. The size is in reference units and scales with the canvas.
// Labels let taps through by default, so a caption never steals its button's press.

#include <string>

#include "platform/widgets/Widget.h"

namespace wm {

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Widget {
public:
    std::string text;
    float fontSize = 32;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // A rim drawn under the glyphs so light text reads over a busy arena.
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2;  // reference units

    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }
    // Pixel size the text is drawn at, after the canvas scale.
    float PixelSize() const { return fontSize * m_pixelScale.y; }
    // Top-left anchor point DrawText gets for a text of the given pixel height.
    Vec2 TextOrigin(float textHeight) const;

    void Draw(UiDrawContext& context) override;
};

}  // namespace wm

#include "platform/widgets/Text.h"

#include "platform/render/Renderer.h"

namespace wm {

Vec2 Text::TextOrigin(float textHeight) const {
    Vec2 p{m_rect.x, m_rect.y};
    if (align == TextAlign::Center) p.x += m_rect.width * 0.5f;
    if (align == TextAlign::Right) p.x += m_rect.width;
    if (verticalAlign == VerticalAlign::Middle) p.y += (m_rect.height - textHeight) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) p.y += m_rect.height - textHeight;
    return p;
}

void Text::Draw(UiDrawContext& context) {
    const float px = PixelSize();
    if (text.empty() || px <= 0) return;
    const Color c = DrawColor(context.alpha);
    if (c.a <= 0) return;
    Renderer& r = context.renderer;
    const Vec2 origin = TextOrigin(r.MeasureText(text, px).y);
    if (outline && outlineWidth > 0) {
        const float o = outlineWidth * m_pixelScale.y;
        Color rim = outlineColor;
        rim.a *= c.a;
        for (const Vec2 d : {Vec2{-o, 0}, Vec2{o, 0}, Vec2{0, -o}, Vec2{0, o}}) {
            r.DrawText(text, origin.x + d.x, origin.y + d.y, px, rim, align);
        }
    }
    r.DrawText(text, origin.x, origin.y, px, c, align);
}

}  // namespace wm

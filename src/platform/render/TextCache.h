#pragma once
// Text rasterised with SDL_ttf into GL textures, one texture per distinct (text, size,
// alignment), kept while it is drawn and dropped some frames after its last use.
// Latin text uses DejaVu Sans; characters that font lacks (Hangul) come from NanumGothic.
// Needs the GL context current for Get() and Clear(); Measure() needs only the fonts.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace wm {

class TextCache {
public:
    struct Texture {
        unsigned texture = 0;  // GL name; white glyphs, coverage in alpha
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool HasFonts() const { return !m_primaryPath.empty(); }
    // Null when the text is blank or no font could be opened.
    const Texture* Get(std::string_view utf8, int sizePx, TextAlign align, long frame);
    Vec2 Measure(std::string_view utf8, int sizePx);
    // Drops textures not drawn for a while; call once per frame.
    void Trim(long frame);
    void Clear();
    size_t Size() const { return m_textures.size(); }

    static int PixelSize(float sizePx);

private:
    struct FontPair {
        void* primary = nullptr;   // TTF_Font*
        void* fallback = nullptr;  // TTF_Font*, may be null
    };
    struct Run {
        void* font;
        std::string text;
    };
    struct Layout {
        std::vector<std::vector<Run>> lines;
        std::vector<int> lineWidths;
        int width = 0;
        int lineHeight = 0;
        int ascent = 0;
    };

    FontPair* Fonts(int sizePx);
    bool BuildLayout(std::string_view utf8, int sizePx, Layout& out);
    Texture Rasterise(const Layout& layout, TextAlign align);

    bool m_ttfStarted = false;
    std::string m_primaryPath;
    std::string m_fallbackPath;
    std::unordered_map<int, FontPair> m_fonts;
    std::unordered_map<std::string, Texture> m_textures;
    long m_lastTrim = 0;
};

}  // namespace wm

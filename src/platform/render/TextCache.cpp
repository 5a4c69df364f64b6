/*
 * Turns a string into a texture in stages: it is decoded, split into lines and into runs of one
 * font, measured, painted onto one canvas and uploaded. Measure and Get share BuildLayout, so the
 * size reported is the size drawn. Fonts are opened on first use of a pixel size and stay open
 * until destruction, while textures go in Trim or Clear. Get stamps each entry with the frame
 * number and Trim compares against it, so both must be given the same counter.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/Log.h"

namespace wm {

namespace {

constexpr const char* kPrimaryFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kFallbackFonts[] = {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                                          "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf"};
// Textures not drawn for this many frames are released; the sweep runs once a second or so.
constexpr long kKeepFrames = 300;
constexpr long kTrimEvery = 60;

TTF_Font* AsFont(void* f) { return static_cast<TTF_Font*>(f); }

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing.
std::string FirstExisting(std::initializer_list<const char*> paths) {
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

// Decodes one UTF-8 sequence; malformed bytes become U+FFFD so a bad string never stops drawing.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    // Needs i < s.size(). Every path moves i forward, so a loop over the string ends even on
    // broken input.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The lead byte gives its low bits and each later byte six more: ED 95 9C starts as 0xD,
    // becomes 0x355, then 0xD55C, a Hangul syllable.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded in its own
        // right by the next call.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    // Surrogates and values past the end of Unicode are replaced too, but here the whole sequence
    // has been consumed.
    return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

TextCache::TextCache() {
    if (TTF_Init() != 0) {
        Log::Warning(std::string("Renderer: text disabled, SDL_ttf does not start (") + TTF_GetError() + ")");
        // The font paths stay empty, so HasFonts is false and nothing later calls into SDL_ttf.
        return;
    }
    m_ttfStarted = true;
    m_primaryPath = FirstExisting({kPrimaryFonts[0]});
    m_fallbackPath = FirstExisting({kFallbackFonts[0], kFallbackFonts[1]});
    if (m_primaryPath.empty()) {
        // The Korean font covers Latin too; better plainer letters than none.
        m_primaryPath = m_fallbackPath;
        m_fallbackPath.clear();
    }
    if (m_primaryPath.empty())
        Log::Warning(std::string("Renderer: text disabled, font not found: ") + kPrimaryFonts[0]);
    else if (m_fallbackPath.empty())
        Log::Warning(std::string("Renderer: Korean font not found (") + kFallbackFonts[0] +
                     "), Hangul will show as boxes");
}

TextCache::~TextCache() {
    Clear();
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, pair] : m_fonts) {
        if (pair.primary) TTF_CloseFont(AsFont(pair.primary));
        if (pair.fallback) TTF_CloseFont(AsFont(pair.fallback));
    }
    m_fonts.clear();
    if (m_ttfStarted) TTF_Quit();
}

// Rounds to nearest within limits: 15.5 gives 16, 1 gives 4 and 1000 gives 256. Whole sizes also
// let nearly equal requests share one font and texture.
int TextCache::PixelSize(float sizePx) { return std::clamp(int(sizePx + 0.5f), 4, 256); }

TextCache::FontPair* TextCache::Fonts(int sizePx) {
    if (!HasFonts()) return nullptr;
    auto it = m_fonts.find(sizePx);
    // A pair whose primary failed to open is stored as well, so each size is tried and logged once
    // rather than at every draw.
    if (it != m_fonts.end()) return it->second.primary ? &it->second : nullptr;
    FontPair pair;
    // SDL_ttf's default 72 dpi makes points equal pixels.
    pair.primary = TTF_OpenFont(m_primaryPath.c_str(), sizePx);
    if (!pair.primary) {
        Log::Warning("Renderer: cannot open font '" + m_primaryPath + "' at " + std::to_string(sizePx) +
                     " px: " + TTF_GetError());
    } else if (!m_fallbackPath.empty()) {
        pair.fallback = TTF_OpenFont(m_fallbackPath.c_str(), sizePx);
    }
    for (void* f : {pair.primary, pair.fallback})
        if (f) TTF_SetFontHinting(AsFont(f), TTF_HINTING_LIGHT);
    // References into an unordered_map survive rehashing, so the returned pointer stays good as
    // more sizes are added.
    FontPair& stored = m_fonts[sizePx] = pair;
    return stored.primary ? &stored : nullptr;
}

bool TextCache::BuildLayout(std::string_view utf8, int sizePx, Layout& out) {
    FontPair* fonts = Fonts(sizePx);
    if (!fonts) return false;
    TTF_Font* primary = AsFont(fonts->primary);
    TTF_Font* fallback = AsFont(fonts->fallback);
    // One baseline for both fonts, so mixed Latin and Hangul sit on the same line.
    out.ascent = TTF_FontAscent(primary);
    // SDL_ttf gives descent as a negative number, so min finds the deeper font and subtracting
    // adds: ascent 15 and descent -4 make a line of 19.
    int descent = TTF_FontDescent(primary);
    if (fallback) {
        out.ascent = std::max(out.ascent, TTF_FontAscent(fallback));
        descent = std::min(descent, TTF_FontDescent(fallback));
    }
    out.lineHeight = out.ascent - descent;

    // There is at least one line from the start, so back() below is valid; a trailing newline adds
    // an empty line that counts towards the height.
    out.lines.assign(1, {});
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodepoint(utf8, i);
        if (cp == '\n') {
            out.lines.emplace_back();
            continue;
        }
        // Control characters are dropped, tabs included, so "\r\n" acts as a single line break.
        if (cp < 0x20 || cp == 0x7F) continue;
        TTF_Font* font = primary;
        // A character that neither font has stays with the primary, which draws its missing-glyph
        // box.
        if (fallback && !TTF_GlyphIsProvided32(primary, cp) && TTF_GlyphIsProvided32(fallback, cp)) font = fallback;
        auto& line = out.lines.back();
        // A new run starts only when the font changes, so a Hangul syllable between two Latin
        // letters makes three runs.
        if (line.empty() || line.back().font != font) line.push_back({font, {}});
        AppendUtf8(line.back().text, cp);
    }
    out.width = 0;
    out.lineWidths.clear();
    for (const auto& line : out.lines) {
        int lineWidth = 0;
        for (const Run& run : line) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(AsFont(run.font), run.text.c_str(), &w, &h) == 0) lineWidth += w;
        }
        out.lineWidths.push_back(lineWidth);
        out.width = std::max(out.width, lineWidth);
    }
    return true;
}

Vec2 TextCache::Measure(std::string_view utf8, int sizePx) {
    Layout layout;
    if (utf8.empty() || !BuildLayout(utf8, sizePx, layout)) return {};
    return {float(layout.width), float(layout.lineHeight * int(layout.lines.size()))};
}

TextCache::Texture TextCache::Rasterise(const Layout& layout, TextAlign align) {
    Texture result;
    const int height = layout.lineHeight * int(layout.lines.size());
    // Text of newlines alone has no width; the result then keeps texture 0, which Get reports as
    // null.
    if (layout.width <= 0 || height <= 0) return result;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, layout.width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return result;
    // Transparent white, not black: linear filtering mixes in the colour of neighbouring clear
    // pixels and would darken the glyph edges.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        // In a layout 100 wide, a line of 60 has 40 to spare and starts at 0, 20 or 40 by
        // alignment.
        const int slack = layout.width - layout.lineWidths[li];
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? slack / 2 : slack;
        const int top = int(li) * layout.lineHeight;
        for (const Run& run : layout.lines[li]) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(AsFont(run.font), run.text.c_str(), white);
            if (!glyphs) continue;
            // Copy, not blend: runs never overlap and the canvas starts transparent.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Lowers a font with the smaller ascent to the shared baseline: 15 against a common 18
            // starts 3 pixels further down.
            SDL_Rect dst{x, top + layout.ascent - TTF_FontAscent(AsFont(run.font)), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, canvas, &dst);
            x += glyphs->w;
            SDL_FreeSurface(glyphs);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The pitch is in bytes and GL counts pixels of 4 bytes. It is set back to 0 below because
    // this state would also affect later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvas->w, canvas->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, canvas->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // There are no mipmaps, and GL's default minifying filter would leave the texture incomplete
    // without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    result = {texture, canvas->w, canvas->h, 0};
    SDL_FreeSurface(canvas);
    return result;
}

const TextCache::Texture* TextCache::Get(std::string_view utf8, int sizePx, TextAlign align, long frame) {
    if (utf8.empty() || !HasFonts()) return nullptr;
    std::string key(utf8);
    // Size and alignment follow the last separator, with alignment as one final character, so
    // different requests cannot share a key: "Hi" at 16 with alignment value 1 ends in 161.
    key += '\x1f';
    key += std::to_string(sizePx);
    key += char('0' + int(align));
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        Layout layout;
        if (!BuildLayout(utf8, sizePx, layout)) return nullptr;
        // Empty results are stored too, so blank text is not laid out again each frame. The
        // returned pointer holds until Trim or Clear removes the entry.
        it = m_textures.emplace(std::move(key), Rasterise(layout, align)).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::Trim(long frame) {
    if (frame - m_lastTrim < kTrimEvery) return;
    m_lastTrim = frame;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Text last drawn at frame 100 survives a sweep at 360 (260 frames) and goes at 420 (320
        // frames).
        if (frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// The fonts stay open, so the cache can be filled again afterwards.
void TextCache::Clear() {
    for (auto& [key, tex] : m_textures)
        if (tex.texture) glDeleteTextures(1, &tex.texture);
    m_textures.clear();
}

}  // namespace wm

/*
 * Stands in for a drawing renderer by checking meshes and textures, handing out ids and
 * remembering only triangle counts and sizes. Text is measured by a fixed rule per character until
 * MeasureWithFonts has found real fonts, after which MeasureText uses those.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextCache.h"

namespace wm {

MeshId NullRenderer::CreateMesh(const MeshData& data) {
    if (data.Empty() || !data.IsValid()) {
        Log::Error("NullRenderer: mesh rejected (" + std::to_string(data.vertices.size()) + " vertices, " +
                   std::to_string(data.indices.size()) + " indices, empty or out of range)");
        return kNoMesh;
    }
    // Ids count up from 1 and are not handed out again after a destroy, so an old id cannot come
    // to mean a newer mesh.
    const MeshId id = m_nextId++;
    m_meshes[id] = data.TriangleCount();
    return id;
}

TextureId NullRenderer::CreateTexture(const PixelImage& image) {
    // A side equal to the limit still passes.
    if (image.Empty() || image.Width() > m_maxTextureSize || image.Height() > m_maxTextureSize) {
        Log::Error("NullRenderer: texture of " + std::to_string(image.Width()) + "x" +
                   std::to_string(image.Height()) + " pixels rejected (empty or larger than " +
                   std::to_string(m_maxTextureSize) + ")");
        return kNoTexture;
    }
    const TextureId id = m_nextTexture++;
    m_textures[id] = {float(image.Width()), float(image.Height())};
    return id;
}

size_t NullRenderer::MeshTriangleCount(MeshId id) const {
    const auto it = m_meshes.find(id);
    return it == m_meshes.end() ? 0 : it->second;
}

NullRenderer::NullRenderer(int width, int height) : m_width(width), m_height(height) {}

// Defined here because the header only forward-declares TextCache, and unique_ptr needs the full
// type to delete it.
NullRenderer::~NullRenderer() = default;

bool NullRenderer::MeasureWithFonts() {
    if (!m_fonts) m_fonts = std::make_unique<TextCache>();
    return m_fonts->HasFonts();
}

Vec2 NullRenderer::MeasureText(std::string_view utf8, float sizePx) {
    if (m_fonts && m_fonts->HasFonts()) return m_fonts->Measure(utf8, TextCache::PixelSize(sizePx));
    // Latin letters about half an em wide, CJK and Hangul a full em; one line per '\n'.
    float width = 0, lineWidth = 0;
    int lines = 1;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the UTF-8 length; a stray continuation byte counts as 1, so the loop
        // moves on whatever the input.
        const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (c == '\n') {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            ++lines;
        } else {
            lineWidth += len >= 3 ? sizePx : sizePx * 0.55f;
        }
        i += len;
    }
    width = std::max(width, lineWidth);
    // "Hi" at 20 px gives 2 * 11 = 22 wide and 24 high; empty text is still one line high.
    return {width, float(lines) * sizePx * 1.2f};
}

bool NullRenderer::ReadPixels(PixelImage&) {
    Log::Error("NullRenderer: no pixels to read, screenshots need a display (running headless)");
    return false;
}

}  // namespace wm

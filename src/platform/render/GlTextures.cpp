#include "platform/render/GlTextures.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/PixelImage.h"

namespace wm {

namespace {

// The next level down: each texel the mean of the 2x2 block above it (the last row or
// column repeated where a side is odd), as glGenerateMipmap does.
PixelImage HalfSize(const PixelImage& src) {
    const int w = src.Width(), h = src.Height();
    PixelImage out;
    out.Resize(std::max(w / 2, 1), std::max(h / 2, 1));
    const uint8_t* in = src.Data();
    uint8_t* dst = out.Data();
    for (int y = 0; y < out.Height(); ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < out.Width(); ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            for (int c = 0; c < 4; ++c) {
                const int sum = in[(size_t(y0) * w + x0) * 4 + c] + in[(size_t(y0) * w + x1) * 4 + c] +
                                in[(size_t(y1) * w + x0) * 4 + c] + in[(size_t(y1) * w + x1) * 4 + c];
                dst[(size_t(y) * out.Width() + x) * 4 + c] = uint8_t((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace

void GlTextures::Init(bool cpuMipmaps) {
    m_cpuMipmaps = cpuMipmaps;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (size > 0) m_maxSize = size;
}

TextureId GlTextures::Create(const PixelImage& image) {
    if (image.Empty() || image.Width() > m_maxSize || image.Height() > m_maxSize) {
        Log::Error("Renderer: texture of " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
                   " pixels rejected (empty or larger than the driver's " + std::to_string(m_maxSize) + ")");
        return kNoTexture;
    }
    PixelImage bled = image;
    bled.BleedIntoClear();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows go up top first, so v = 0 is the picture's top edge, as SpriteVertex has it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bled.Width(), bled.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, bled.Data());
    if (m_cpuMipmaps) {
        PixelImage level = std::move(bled);
        for (GLint n = 1; level.Width() > 1 || level.Height() > 1; ++n) {
            level = HalfSize(level);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.Data());
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamped, so a cut edge (a partial fill) does not pull in the far side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_names.push_back(name);
    return TextureId(m_names.size());
}

void GlTextures::Destroy(TextureId id) {
    if (!Has(id)) return;
    GLuint& name = m_names[id - 1];
    glDeleteTextures(1, &name);
    name = 0;
}

void GlTextures::ReleaseAll() {
    for (GLuint& name : m_names) {
        if (name) glDeleteTextures(1, &name);
        name = 0;
    }
}

}  // namespace wm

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
    const int ow = out.Width();
    for (int y = 0; y < out.Height(); ++y) {
        // Row pointers once per row: this runs over every texel of a full-window picture at start-up.
        const uint8_t* r0 = src.Data() + size_t(std::min(2 * y, h - 1)) * size_t(w) * 4;
        const uint8_t* r1 = src.Data() + size_t(std::min(2 * y + 1, h - 1)) * size_t(w) * 4;
        uint8_t* d = out.Data() + size_t(y) * size_t(ow) * 4;
        for (int x = 0; x < ow; ++x) {
            const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                d[x * 4 + c] = uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
    return out;
}

bool AnyClear(const PixelImage& image) {
    const uint8_t* p = image.Data();
    const size_t count = size_t(image.Width()) * size_t(image.Height());
    for (size_t i = 0; i < count; ++i) {
        if (p[i * 4 + 3] == 0) return true;
    }
    return false;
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
    // Opaque pictures (full-window backgrounds) go up as they are, without a copy.
    PixelImage bled;
    if (AnyClear(image)) {
        bled = image;
        bled.BleedIntoClear();
    }
    const PixelImage& upload = bled.Empty() ? image : bled;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows go up top first, so v = 0 is the picture's top edge, as SpriteVertex has it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upload.Width(), upload.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 upload.Data());
    if (m_cpuMipmaps) {
        PixelImage level;
        const PixelImage* above = &upload;
        for (GLint n = 1; above->Width() > 1 || above->Height() > 1; ++n) {
            level = HalfSize(*above);
            above = &level;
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

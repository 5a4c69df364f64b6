#include "platform/render/GlTextures.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/PixelImage.h"

namespace wm {

void GlTextures::Init() {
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
    glGenerateMipmap(GL_TEXTURE_2D);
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

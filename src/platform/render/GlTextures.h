#pragma once
// The GL back end's overlay textures by id. Pictures are uploaded with their clear
// pixels bled (see PixelImage::BleedIntoClear), mipmapped and filtered linearly.
// Include only from the render module's .cpp files (pulls in GL).

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/RenderTypes.h"

namespace wm {

class PixelImage;

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures() = default;  // GL objects go with ReleaseAll while the context lives
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Reads the driver's size limit; call with the context current. With `cpuMipmaps` the
    // smaller levels are averaged here instead of by glGenerateMipmap, which in software GL
    // first compiles a shader of its own (a good part of a start-up).
    void Init(bool cpuMipmaps = false);
    TextureId Create(const PixelImage& image);
    void Destroy(TextureId id);
    bool Has(TextureId id) const { return Get(id) != 0; }
    // The GL name, or 0 for an unknown or destroyed id.
    GLuint Get(TextureId id) const {
        return id != kNoTexture && id <= m_names.size() ? m_names[id - 1] : 0;
    }
    void ReleaseAll();

private:
    std::vector<GLuint> m_names;  // id - 1; ids are never reused, so a stale id draws nothing
    int m_maxSize = 2048;
    bool m_cpuMipmaps = false;
};

}  // namespace wm

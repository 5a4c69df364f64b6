#pragma once
// The GL back end's 2D pass: rectangles, circles, text and sprites in pixels over the scene,
// batched into as few draws as texture changes allow, plus the screen-corner vignette
// on the background.
// Include only from the render module's .cpp files (pulls in GL).

#include <vector>

#include "platform/render/GlScenePrograms.h"
#include "platform/render/GlShader.h"
#include "platform/render/GlTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace wm {

class GlOverlay {
public:
    GlOverlay() = default;
    ~GlOverlay() { Shutdown(); }
    GlOverlay(const GlOverlay&) = delete;
    GlOverlay& operator=(const GlOverlay&) = delete;

    bool Init();
    void Shutdown();

    // The vignette on the background the scene left uncovered (its depth still cleared);
    // the scene's shaders darken the rest themselves. Depth test on, blending on.
    void DrawVignetteBehindScene(const gl::Vignette& vignette);
    // The frame's overlay commands in the order they were issued.
    void Draw(const Renderer::FrameCommands& frame, TextCache& text, const GlTextures& textures, long frameNumber,
              int width, int height);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };

    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
    void AddRing(float cx, float cy, float inner, float outer, const Color& c);
    void UseTexture(GLuint texture);
    void Flush();

    GLuint m_program = 0;
    GLint m_uProjection = -1;
    GLuint m_vignetteProgram = 0;
    GLint m_uVignette = -1;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_white = 0;
    GLuint m_boundTexture = 0;
    std::vector<Vertex> m_vertices;
};

}  // namespace wm

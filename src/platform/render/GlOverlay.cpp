/*
 * Gathers 2D shapes, text and sprites as triangles in one vertex list and sends them to OpenGL in
 * batches. Draw walks the commands in order, and each names its texture through UseTexture before
 * adding vertices; a change of texture first flushes what has gathered, so later commands still
 * land on top. Plain shapes sample a white texture, which lets one shader serve everything but the
 * vignette. Init must succeed before anything is drawn, and the caller sets blending, depth and
 * culling.
 */
#include "platform/render/GlOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/GlScenePrograms.h"

namespace wm {

namespace {

// The attribute locations must match the pointers set up in Init. Positions arrive in pixels and
// uProjection takes them to clip space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// A white texel leaves the vertex colour as it is; for pictures and text the vertex colour acts as
// a tint.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// One triangle covering the screen on the far plane, made from the vertex index alone:
// with the depth test it only touches the background that the scene left uncovered.
const char* kVignetteVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Has no #version line because Init puts one in front, followed by the shared code that defines
// VignetteFactor. Black at alpha 1 - factor multiplies the background by the factor under ordinary
// alpha blending: a factor of 0.8 gives alpha 0.2 and keeps 0.8 of the colour.
const char* kVignetteFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0 - VignetteFactor()); }
)";

}  // namespace

bool GlOverlay::Init() {
    m_program = gl::BuildProgram("overlay", kVertex, kFragment);
    const std::string vignetteFragment = std::string("#version 330 core\n") + gl::kVignetteGlsl + kVignetteFragment;
    m_vignetteProgram = gl::BuildProgram("vignette", kVignetteVertex, vignetteFragment.c_str());
    if (!m_program || !m_vignetteProgram) return false;
    m_uProjection = glGetUniformLocation(m_program, "uProjection");
    glUseProgram(m_program);
    // Sets a uniform of the program in use, hence the glUseProgram before it. Unit 0 is the one
    // Draw makes active.
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
    m_uVignette = glGetUniformLocation(m_vignetteProgram, "uVignette");

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    // The vertex array remembers m_vbo as the source of these attributes, so Flush can refill the
    // buffer without describing the layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    // Shapes sample a white texture, so one shader serves shapes, pictures and text. It is
    // set up as the pictures are (a side that is not a power of two, mipmapped, filtered and
    // clamped alike): software GL compiles a shader anew for each kind of texture it samples,
    // and on a first start each such compile held the first frame up by a tenth of a second.
    const std::vector<unsigned char> white(3 * 3 * 4, 255);
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // Half of 3 rounds down to 1, so this level completes the mipmap chain. Without it the
    // mipmapped filter below would make the texture incomplete, and shapes would come out black.
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlOverlay::Shutdown() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_white) glDeleteTextures(1, &m_white);
    if (m_program) glDeleteProgram(m_program);
    if (m_vignetteProgram) glDeleteProgram(m_vignetteProgram);
    // Zeroed names make a second call do nothing; the renderer calls this itself and the
    // destructor calls it again.
    m_vbo = m_vao = m_white = m_program = m_vignetteProgram = 0;
}

void GlOverlay::DrawVignetteBehindScene(const gl::Vignette& vignette) {
    if (vignette.strength <= 0) return;
    glUseProgram(m_vignetteProgram);
    gl::SetVignette(m_uVignette, vignette);
    glBindVertexArray(m_vao);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole clip square.
    // The shader reads no attributes, but the core profile needs some vertex array bound to draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Two triangles share the diagonal from a to d. Their winding does not matter because the caller
// has culling switched off.
void GlOverlay::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                        const Color& c) {
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    const Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    m_vertices.insert(m_vertices.end(), {a, b, d, a, d, e});
}

// Builds a ring, or a disc when inner is 0, from bands whose alpha runs from a0 at r0 to a1 at r1.
// With inner 40 and outer 50 they are 39 to 40 fading in, 40 to 49.5 solid and 49.5 to 50.5 fading
// out; 30 segments of three bands make 540 vertices.
void GlOverlay::AddRing(float cx, float cy, float inner, float outer, const Color& c) {
    // A one-pixel fade on each edge stands in for antialiasing.
    const float feather = 1.0f;
    // More segments for larger circles: a radius of 50 gets 30, while 10 is raised to 20 and 300
    // is held at 128.
    const int segments = std::clamp(int(outer * 0.6f), 20, 128);
    struct Band { float r0, r1, a0, a1; };
    std::vector<Band> bands;
    if (inner > 0) bands.push_back({std::max(inner - feather, 0.0f), inner, 0.0f, c.a});
    // Clamping to inner keeps a very thin ring from turning inside out: for inner 10 and outer
    // 10.2 the solid band would end at 9.7, so it shrinks to nothing instead.
    bands.push_back({inner, std::max(outer - feather * 0.5f, inner), c.a, c.a});
    bands.push_back({std::max(outer - feather * 0.5f, inner), outer + feather * 0.5f, c.a, 0.0f});
    for (int i = 0; i < segments; ++i) {
        const float t0 = 2.0f * kPi * float(i) / float(segments);
        const float t1 = 2.0f * kPi * float(i + 1) / float(segments);
        const float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
        for (const Band& band : bands) {
            const Vertex p0{cx + c0 * band.r0, cy + s0 * band.r0, 0.5f, 0.5f, c.r, c.g, c.b, band.a0};
            const Vertex p1{cx + c1 * band.r0, cy + s1 * band.r0, 0.5f, 0.5f, c.r, c.g, c.b, band.a0};
            const Vertex q0{cx + c0 * band.r1, cy + s0 * band.r1, 0.5f, 0.5f, c.r, c.g, c.b, band.a1};
            const Vertex q1{cx + c1 * band.r1, cy + s1 * band.r1, 0.5f, 0.5f, c.r, c.g, c.b, band.a1};
            m_vertices.insert(m_vertices.end(), {p0, q0, q1, p0, q1, p1});
        }
    }
}

// Call this before adding a shape's vertices, never after: whatever is in the list is drawn with
// m_boundTexture, so the old batch has to go out before the name changes.
void GlOverlay::UseTexture(GLuint texture) {
    if (texture == m_boundTexture) return;
    Flush();
    m_boundTexture = texture;
}

// Relies on the program, vertex array and texture unit that Draw has set. The list keeps its
// storage when cleared, so later batches can reuse it.
void GlOverlay::Flush() {
    if (m_vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, m_boundTexture);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_vertices.size()));
    m_vertices.clear();
}

void GlOverlay::Draw(const Renderer::FrameCommands& frame, TextCache& text, const GlTextures& textures,
                     long frameNumber, int width, int height) {
    const std::vector<Renderer::OverlayCommand>& commands = frame.overlay;
    if (commands.empty()) return;
    glUseProgram(m_program);
    gl::SetMat4(m_uProjection, Mat4::Ortho2D(float(width), float(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    // Can be set without a flush, since the list is empty: the previous Draw ended by flushing it.
    m_boundTexture = m_white;
    using Kind = Renderer::OverlayCommand::Kind;
    for (const Renderer::OverlayCommand& cmd : commands) {
        const Rect& r = cmd.rect;
        switch (cmd.kind) {
            case Kind::Rect:
                UseTexture(m_white);
                AddQuad(r.x, r.y, r.x + r.width, r.y + r.height, 0.5f, 0.5f, 0.5f, 0.5f, cmd.color);
                break;
            case Kind::Circle: {
                UseTexture(m_white);
                // For circles x and y are the centre and width is the radius. Width 50 with
                // thickness 10 leaves a hole of radius 40; thickness 0, or one as large as the
                // radius, fills the disc.
                const float inner = cmd.thickness > 0 ? std::max(r.width - cmd.thickness, 0.0f) : 0.0f;
                AddRing(r.x, r.y, inner, r.width, cmd.color);
                break;
            }
            case Kind::Text: {
                // For text the rectangle's height carries the font size, and its width is not
                // used; the quad takes its size from the finished texture.
                const TextCache::Texture* t = text.Get(cmd.text, TextCache::PixelSize(r.height), cmd.align, frameNumber);
                if (!t) break;
                UseTexture(t->texture);
                const float w = float(t->width), h = float(t->height);
                // x is the anchor that the alignment refers to. Centred text 101 pixels wide at x
                // 200 would start at 149.5, which rounds to 150 below.
                const float left = cmd.align == TextAlign::Left     ? r.x
                                   : cmd.align == TextAlign::Center ? r.x - w * 0.5f
                                                                    : r.x - w;
                // Whole pixels keep glyphs sharp.
                const float x0 = std::round(left), y0 = std::round(r.y);
                AddQuad(x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, cmd.color);
                break;
            }
            case Kind::Sprite: {
                const GLuint texture = textures.Get(cmd.texture);
                if (!texture) break;  // destroyed while the frame was open
                UseTexture(texture);
                const Rect& uv = cmd.uv;
                AddQuad(r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height,
                        cmd.color);
                break;
            }
            case Kind::SpriteTriangles: {
                const GLuint texture = textures.Get(cmd.texture);
                if (!texture) break;
                UseTexture(texture);
                const Color& c = cmd.color;
                // The vertices are copied as ready-made triangles, so the count has to be a
                // multiple of three; a leftover vertex would shift the triangles batched after it.
                for (size_t i = 0; i < cmd.vertexCount; ++i) {
                    const SpriteVertex& v = frame.spriteVertices[cmd.firstVertex + i];
                    m_vertices.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a});
                }
                break;
            }
        }
    }
    // The last batch has no texture change after it to push it out.
    Flush();
}

}  // namespace wm

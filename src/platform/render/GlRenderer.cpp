/*
 * Draws a frame's queued commands with OpenGL: the 3D scene first, then the 2D overlay. Present
 * picks a target, either the window's back buffer or off-screen framebuffers, clears it, runs
 * DrawScene unless the overlay hides the scene, and copies an off-screen result to the window. The
 * passes share GL state, so their order matters: later ones rely on blend, depth and culling
 * settings left by earlier ones. Create hands out a renderer only once Init has succeeded.
 * ReadPixels needs a finished Present and, if that drew straight to the window, must run before
 * the swap.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/engine/StartupTrace.h"
#include "platform/render/Antialiasing.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlOverlay.h"
#include "platform/render/GlScenePrograms.h"
#include "platform/render/GlTextures.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextCache.h"
#include "platform/render/Window.h"

namespace wm {

namespace {

// One slot per mesh ever created. Destroying a mesh empties its slot but leaves it in place, so
// the other ids still point at their own slots.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    BoundingSphere bounds;
    bool live = false;
};

// One particle as the instance buffer holds it. The structs are uploaded byte for byte, so the
// field order and the absence of padding are part of the vertex layout set in Init.
struct BillboardInstance {
    Vec3 centre;
    float size;
    Color color;
};
static_assert(sizeof(BillboardInstance) == 8 * sizeof(float), "centre and size are read as one vec4");

// Draw targets when multisampling: a multisampled framebuffer, resolved into a plain one
// that holds the finished frame for the window and for ReadPixels. Without multisampling
// the frame is drawn straight into the window's back buffer when it has a depth buffer,
// sparing a copy of every pixel (in software GL a copy costs as much as drawing the scene).
struct Targets {
    // wanted is the sample count asked for and samples the one obtained. If 4 were asked for and
    // refused, they hold 4 and 0, and Ensure still recognises the request next frame instead of
    // rebuilding everything each time.
    int width = 0, height = 0, samples = 0, wanted = 0;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint fbo = 0, color = 0, depth = 0;

    // OpenGL ignores the name 0 when deleting, so this may run with nothing allocated, as it does
    // in each frame drawn straight to the window. Resetting the fields makes the next Ensure build
    // anew.
    void Release() {
        const GLuint fbos[] = {msFbo, fbo};
        const GLuint rbs[] = {msColor, msDepth, color, depth};
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(4, rbs);
        *this = {};
    }
    // Zero samples gives ordinary single-sample storage, so one path builds both kinds of
    // framebuffer. On failure the names stay filled in, and the caller has to delete them.
    static bool Make(GLuint& fbo, GLuint& color, GLuint& depth, int samples, int w, int h) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    bool Ensure(int w, int h, int wantSamples) {
        if (w == width && h == height && fbo && wantSamples == wanted) return true;
        Release();
        if (!Make(fbo, color, depth, 0, w, h)) {
            Log::Error("Renderer: cannot create a " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer");
            Release();
            return false;
        }
        if (wantSamples > 0 && !Make(msFbo, msColor, msDepth, wantSamples, w, h)) {
            Log::Warning("Renderer: multisampling unavailable, drawing without it");
            // Only the multisampled half is dropped. The plain framebuffer made above stays, and
            // DrawFbo falls back to it.
            const GLuint fbos[] = {msFbo};
            const GLuint rbs[] = {msColor, msDepth};
            glDeleteFramebuffers(1, fbos);
            glDeleteRenderbuffers(2, rbs);
            msFbo = msColor = msDepth = 0;
        }
        width = w;
        height = h;
        wanted = wantSamples;
        samples = msFbo ? wantSamples : 0;
        return true;
    }
    GLuint DrawFbo() const { return msFbo ? msFbo : fbo; }
};

// Determinant of the upper 3x3 part, used for its sign: negative means the matrix mirrors. Scaling
// by (-1, 1, 1) gives -1 and is a mirror; (-1, -1, 1) gives +1 and is merely a half turn.
float Determinant3(const Mat4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// An attribute's place in the list is its shader location, so the order has to match the shader.
// The vertex array and the vertex buffer must both be bound beforehand, because each pointer call
// records the buffer bound at that moment.
void BindLayout(const std::initializer_list<std::pair<GLint, size_t>>& attributes, GLsizei stride) {
    GLuint index = 0;
    for (const auto& [components, offset] : attributes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        ++index;
    }
}

// The instance attributes read copies from `first` on in the bound instance buffer.
void PointInstances(size_t first) {
    // OpenGL 3.3 has no draw call that starts at a chosen instance, so the start is built into the
    // attribute pointers as a byte offset into the buffer.
    const GLsizei stride = sizeof(gl::MeshInstance);
    const size_t base = first * sizeof(gl::MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    // A 4x4 matrix takes four attribute slots and a 3x3 one takes three. World fills a to a + 3,
    // normal a + 4 to a + 6, tint a + 7 and flash a + 8: the nine slots that CreateMesh enables.
    const GLuint a = gl::kInstanceAttribute;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(a + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::MeshInstance, world) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(a + 4 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::MeshInstance, normal) + c * 12));
    glVertexAttribPointer(a + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::MeshInstance, tint)));
    glVertexAttribPointer(a + 8, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(gl::MeshInstance, flash)));
}

gl::MeshInstance ToInstance(const Renderer::MeshCommand& cmd) {
    gl::MeshInstance out{};
    std::copy(cmd.world.m, cmd.world.m + 16, out.world);
    const Mat4 n = cmd.world.NormalMatrix();
    // Packs the 3x3 part tightly by leaving out each fourth element, to match the 12-byte steps
    // that PointInstances uses for the normal matrix.
    const float n3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
    std::copy(n3, n3 + 9, out.normal);
    out.tint[0] = cmd.tint.r;
    out.tint[1] = cmd.tint.g;
    out.tint[2] = cmd.tint.b;
    out.tint[3] = cmd.tint.a;
    out.flash = cmd.flash;
    return out;
}

// An opaque rectangle of the 2D layer over the whole window hides the scene: it is not
// drawn then (a loading screen or a full-window menu costs only its own pixels, and no
// scene shader is compiled for it).
bool OverlayHidesScene(const Renderer::FrameCommands& f, int w, int h) {
    // The rectangle's place in the list does not matter, as the scene lies beneath the whole
    // overlay. It must cover the window on its own: two halves side by side do not count, and the
    // scene is then drawn as usual.
    for (const Renderer::OverlayCommand& cmd : f.overlay) {
        if (cmd.kind != Renderer::OverlayCommand::Kind::Rect || cmd.color.a < 1.0f) continue;
        const Rect& r = cmd.rect;
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= float(w) && r.y + r.height >= float(h)) return true;
    }
    return false;
}

}  // namespace

struct GlRenderer::Impl {
    explicit Impl(Window& w, const GlRendererConfig& c) : window(w), config(c) {}

    Window& window;
    GlRendererConfig config;
    gl::MeshProgram meshProgram;
    gl::FlatProgram lineProgram;
    gl::FlatProgram billboardProgram;
    GLuint lineVao = 0, lineVbo = 0, billboardVao = 0, billboardVbo = 0, cornerVbo = 0;
    std::vector<GpuMesh> meshes;  // id - 1; ids are never reused, so a stale id draws nothing
    // Runs parallel to meshes, one entry per id, so whatever adds to one must add to the other.
    std::vector<size_t> triangles;
    Targets targets;
    bool haveFrame = false;
    GlOverlay overlay;
    GlTextures textures;
    TextCache text;
    // Scratch lists kept between frames to reuse their storage. billboardOrder points into the
    // frame's own billboards and is refilled for each batch.
    std::vector<BillboardInstance> billboardScratch;
    std::vector<const Billboard*> billboardOrder;
    // One frame's mesh copies: opaque ones sorted by kind, see-through ones far to near.
    struct DrawItem {
        // Points into the frame's mesh list, so it is valid only during the Present call that
        // filled it.
        const MeshCommand* cmd;
        uint64_t key;  // mesh id and mirroring: copies with equal keys share one draw
    };
    std::vector<DrawItem> opaque, transparent;
    GLuint instanceVbo = 0;
    std::vector<gl::MeshInstance> instances;
    long frame = 0;
    int maxSamples = 0;
    bool windowHasDepth = false;
    // The last frame went straight to the back buffer: readable until the window swaps.
    bool drewToWindow = false;
    int windowFrameWidth = 0, windowFrameHeight = 0;
    // The window's swap count when Present finished. ReadPixels compares it with the current count
    // to tell whether the back buffer still holds that frame.
    uint64_t swapsAtFrameEnd = 0;

    bool Init();
    int Samples() const;
    void DrawMeshes(const std::vector<DrawItem>& list);
    void DrawLines(const FrameCommands& frame);
    void DrawBillboards(const FrameCommands& frame, const Camera& camera);
    // The 3D scene: opaque meshes, lines, the background's vignette, see-through meshes, particles.
    void DrawScene(const FrameCommands& frame, const Camera& camera, const Lighting& light, const gl::Vignette& vignette);
};

bool GlRenderer::Impl::Init() {
    if (!gl::BuildMeshProgram(meshProgram) || !gl::BuildLineProgram(lineProgram) ||
        !gl::BuildBillboardProgram(billboardProgram) || !overlay.Init())
        return false;
    startup_trace::Mark("shaders built");
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    BindLayout({{3, offsetof(LineVertex, position)}, {4, offsetof(LineVertex, color)}}, sizeof(LineVertex));
    // CreateMesh ties each mesh's instance attributes to this one buffer, so it has to exist
    // before the first mesh. DrawMeshes refills it for each list.
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glGenBuffers(1, &cornerVbo);
    glBindVertexArray(billboardVao);
    // One square as a triangle strip, shared by all billboards. It has no divisor and so advances
    // per vertex, while attributes 1 and 2 advance once per billboard.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    const GLsizei stride = sizeof(BillboardInstance);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardInstance, centre)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BillboardInstance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLubyte* name = glGetString(GL_RENDERER);
    Antialiasing::SetRendererName(name ? reinterpret_cast<const char*>(name) : "");
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window's own framebuffer is asked for GL_DEPTH; GL_DEPTH_ATTACHMENT is the name for
    // framebuffers made by the program. With fewer than 16 bits, Present draws off screen, where
    // the depth buffer has 24.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    windowHasDepth = depthBits >= 16;
    // Has to follow SetRendererName above, because the software check goes by the renderer's name.
    textures.Init(Antialiasing::IsSoftwareRenderer(Antialiasing::RendererName()));
    return true;
}

// A msaaSamples of zero or more overrides the antialiasing setting; a negative one leaves the
// choice to it. The driver's limit caps the result, so 8 becomes 4 where maxSamples is 4. Present
// asks each frame, so a changed setting applies from the next one.
int GlRenderer::Impl::Samples() const {
    const int want = config.msaaSamples >= 0 ? config.msaaSamples : Antialiasing::On() ? Antialiasing::kSamples : 0;
    return std::clamp(want, 0, maxSamples);
}

// Returns null both when the window is closed and when set-up fails, so the caller has to be ready
// to go on without a renderer.
std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, const GlRendererConfig& config) {
    if (!window.IsOpen()) {
        Log::Warning("Renderer: no open window for OpenGL; running headless");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(window, config);
    if (!impl->Init()) {
        Log::Warning("Renderer: OpenGL set-up failed; running headless");
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

GlRenderer::~GlRenderer() {
    Impl& s = *m_impl;
    // Without the window the context is gone and took every GL object with it.
    if (!s.window.IsOpen()) return;
    for (GpuMesh& m : s.meshes) {
        if (!m.live) continue;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    s.text.Clear();
    s.textures.ReleaseAll();
    // Also zeroes the overlay's names, so its own destructor, which runs later along with Impl,
    // has nothing left to delete.
    s.overlay.Shutdown();
    s.targets.Release();
    const GLuint vaos[] = {s.lineVao, s.billboardVao};
    const GLuint vbos[] = {s.lineVbo, s.billboardVbo, s.cornerVbo, s.instanceVbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(4, vbos);
    for (GLuint p : {s.meshProgram.id, s.lineProgram.id, s.billboardProgram.id}) glDeleteProgram(p);
}

// At least one pixel each way, so a window that reports no drawable area still gives valid
// framebuffer sizes.
int GlRenderer::Width() const { return std::max(m_impl->window.DrawableWidth(), 1); }
int GlRenderer::Height() const { return std::max(m_impl->window.DrawableHeight(), 1); }

MeshId GlRenderer::CreateMesh(const MeshData& data) {
    if (data.Empty() || !data.IsValid()) {
        Log::Error("Renderer: mesh rejected (" + std::to_string(data.vertices.size()) + " vertices, " +
                   std::to_string(data.indices.size()) + " indices, empty or out of range)");
        return kNoMesh;
    }
    static_assert(sizeof(Vertex) == 10 * sizeof(float), "vertex layout is uploaded as-is");
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it is made while m.vao is bound
    // and not undone before m.vao is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    BindLayout({{3, offsetof(Vertex, position)}, {3, offsetof(Vertex, normal)}, {4, offsetof(Vertex, color)}},
               sizeof(Vertex));
    // The pointers set below record this buffer, so it must replace the mesh's own vertex buffer
    // first. A divisor of 1 then moves these attributes on once per copy, not per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, m_impl->instanceVbo);
    for (GLuint a = gl::kInstanceAttribute; a < gl::kInstanceAttribute + 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    glBindVertexArray(0);
    m.indexCount = GLsizei(data.indices.size());
    // Computed now because the vertices are not kept on this side after the upload. DrawScene
    // moves this sphere by each copy's matrix for culling.
    m.bounds = BoundingSphere::Around(&data.vertices[0].position, data.vertices.size(), sizeof(Vertex));
    m.live = true;
    m_impl->meshes.push_back(m);
    m_impl->triangles.push_back(data.TriangleCount());
    // The id is the slot's index plus one: the first mesh gets 1 and sits in meshes[0].
    return MeshId(m_impl->meshes.size());
}

// An unknown or already destroyed id is ignored. Copies queued before the call are skipped by
// DrawScene, which finds the slot no longer live.
void GlRenderer::DestroyMesh(MeshId id) {
    if (!HasMesh(id)) return;
    GpuMesh& m = m_impl->meshes[id - 1];
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    m = {};
}

bool GlRenderer::HasMesh(MeshId id) const {
    return id != kNoMesh && id <= m_impl->meshes.size() && m_impl->meshes[id - 1].live;
}

size_t GlRenderer::MeshTriangleCount(MeshId id) const { return HasMesh(id) ? m_impl->triangles[id - 1] : 0; }

TextureId GlRenderer::CreateTexture(const PixelImage& image) { return m_impl->textures.Create(image); }

void GlRenderer::DestroyTexture(TextureId id) {
    // After the window closed the context took the texture along.
    if (m_impl->window.IsOpen()) m_impl->textures.Destroy(id);
}

bool GlRenderer::HasTexture(TextureId id) const { return m_impl->textures.Has(id); }

Vec2 GlRenderer::MeasureText(std::string_view utf8, float sizePx) {
    return m_impl->text.Measure(utf8, TextCache::PixelSize(sizePx));
}

// Uploads all copies at once, then makes one instanced draw per run of equal keys. Keys 6, 6, 7,
// 10 give three draws, starting at copies 0, 2 and 3: mesh 3 twice, mesh 3 mirrored, and mesh 5.
// Only neighbours are joined, so a list sorted by depth keeps its order. The caller must have
// selected the mesh program and set its uniforms.
void GlRenderer::Impl::DrawMeshes(const std::vector<DrawItem>& list) {
    if (list.empty()) return;
    instances.clear();
    for (const DrawItem& item : list) instances.push_back(ToInstance(*item.cmd));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(gl::MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    for (size_t first = 0; first < list.size();) {
        size_t end = first + 1;
        while (end < list.size() && list[end].key == list[first].key) ++end;
        const GpuMesh& m = meshes[list[first].cmd->mesh - 1];
        if (m.live) {
            // Our triangles look clockwise from outside; a mirroring matrix turns them around.
            glFrontFace(list[first].key & 1 ? GL_CCW : GL_CW);
            glBindVertexArray(m.vao);
            // Comes after the vertex array is bound, since the pointers are stored in it.
            // instanceVbo is still the bound array buffer, as switching vertex arrays leaves that
            // binding alone.
            PointInstances(first);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - first));
        }
        first = end;
    }
    glFrontFace(GL_CW);
}

void GlRenderer::Impl::DrawLines(const FrameCommands& f) {
    if (f.lines.empty()) return;
    glUseProgram(lineProgram.id);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(f.lines.size() * sizeof(LineVertex)), f.lines.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, GLsizei(f.lines.size()));
}

// Sets uniforms without selecting the program, so billboardProgram must already be in use;
// DrawScene prepares it just before the call. The camera's right and up axes let the shader turn
// each square towards the viewer.
void GlRenderer::Impl::DrawBillboards(const FrameCommands& f, const Camera& camera) {
    if (f.billboards.empty()) return;
    const Vec3 forward = camera.Forward();
    gl::SetVec3(billboardProgram.right, camera.rotation * Vec3::Right());
    gl::SetVec3(billboardProgram.up, camera.rotation * Vec3::Up());
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    for (const BillboardBatch& batch : f.billboardBatches) {
        billboardOrder.clear();
        for (size_t i = 0; i < batch.count; ++i) billboardOrder.push_back(&f.billboards[batch.first + i]);
        // Blended particles must go far to near; additive ones add up in any order.
        if (batch.blend == BlendMode::Alpha) {
            // Compares depth along the view direction, not straight-line distance. With the camera
            // at the origin looking along z, a particle at z 10 is drawn before one at z 4,
            // however far either is to the side.
            std::sort(billboardOrder.begin(), billboardOrder.end(), [&](const Billboard* a, const Billboard* b) {
                return Vec3::Dot(a->position - camera.position, forward) >
                       Vec3::Dot(b->position - camera.position, forward);
            });
        }
        billboardScratch.clear();
        for (const Billboard* b : billboardOrder) billboardScratch.push_back({b->position, b->size, b->color});
        // The source factor is one in both modes, so the shader's colour is added as it stands.
        // Alpha mode first scales down what is already there: an alpha of 0.25 keeps 0.75 of it.
        glBlendFunc(GL_ONE, batch.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboardScratch.size() * sizeof(BillboardInstance)),
                     billboardScratch.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(billboardScratch.size()));
    }
}

void GlRenderer::Impl::DrawScene(const FrameCommands& f, const Camera& camera, const Lighting& light,
                                  const gl::Vignette& vignette) {
    // Opaque geometry, then lines, with depth writes.
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: the vignette triangle lies exactly on the far plane, at the same
    // depth as the cleared background, and GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    opaque.clear();
    transparent.clear();
    const Frustum frustum = Frustum::FromViewProjection(camera.ViewProjection());
    for (const MeshCommand& cmd : f.meshes) {
        const GpuMesh& m = meshes[cmd.mesh - 1];
        if (!m.live || !frustum.Sees(m.bounds.Transformed(cmd.world))) continue;
        // The lowest bit marks mirroring and the rest is the mesh id, so mesh 5 gives 10, or 11
        // when mirrored. Mirrored copies need the opposite front face and therefore a draw of
        // their own.
        const uint64_t key = uint64_t(cmd.mesh) << 1 | (Determinant3(cmd.world) < 0 ? 1u : 0u);
        (cmd.tint.a < 0.999f ? transparent : opaque).push_back({&cmd, key});
    }
    // Copies of one kind side by side: one draw each, and no state change between them.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.key < b.key;
    });
    gl::SetFrameUniforms(meshProgram, camera, light, vignette);
    DrawMeshes(opaque);
    gl::SetFrameUniforms(lineProgram, camera, light, vignette);
    DrawLines(f);

    // The scene's shaders darken the screen's corners themselves; the background left
    // uncovered gets the same darkening from one pass that the depth test keeps to it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Stays off for the rest of the scene. See-through meshes and particles are still hidden by
    // opaque geometry, but they do not block one another through the depth buffer.
    glDepthMask(GL_FALSE);
    // The vignette triangle runs counter-clockwise, so with clockwise front faces culling would
    // remove it.
    glDisable(GL_CULL_FACE);
    overlay.DrawVignetteBehindScene(vignette);
    glEnable(GL_CULL_FACE);

    // See-through meshes far to near without depth writes, then particles.
    const Vec3 forward = camera.Forward();
    // Sorted by each mesh's origin, so copies are ordered as wholes; triangles within one mesh, or
    // in meshes that cut through each other, are not.
    std::sort(transparent.begin(), transparent.end(), [&](const DrawItem& a, const DrawItem& b) {
        return Vec3::Dot(a.cmd->world.Translation() - camera.position, forward) >
               Vec3::Dot(b.cmd->world.Translation() - camera.position, forward);
    });
    // The line and vignette programs were used in between, so the mesh program has to be made
    // ready again.
    gl::SetFrameUniforms(meshProgram, camera, light, vignette);
    DrawMeshes(transparent);
    // Culling stays off from here on, and the overlay's shapes depend on that too.
    glDisable(GL_CULL_FACE);
    gl::SetFrameUniforms(billboardProgram, camera, light, vignette);
    DrawBillboards(f, camera);
}

void GlRenderer::Present(const FrameCommands& f, const Camera& camera) {
    Impl& s = *m_impl;
    const int w = Width(), h = Height();
    const int samples = s.Samples();
    // Drawing straight to the window needs both no multisampling and a usable depth buffer.
    // Otherwise the frame goes through the off-screen targets.
    const bool toWindow = samples == 0 && s.windowHasDepth;
    if (toWindow) {
        // Frees the off-screen buffers once they are no longer needed, for instance after
        // antialiasing is switched off.
        s.targets.Release();
    } else if (!s.targets.Ensure(w, h, samples)) {
        return;
    }
    ++s.frame;
    const Lighting& light = GetLighting();
    const gl::Vignette vignette{std::clamp(light.vignette, 0.0f, 1.0f), float(w), float(h)};

    glBindFramebuffer(GL_FRAMEBUFFER, toWindow ? 0 : s.targets.DrawFbo());
    glViewport(0, 0, w, h);
    // glClear obeys the depth mask, so with writes off the old depth values would survive into
    // this frame.
    glDepthMask(GL_TRUE);
    glClearColor(light.clearColor.r, light.clearColor.g, light.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (OverlayHidesScene(f, w, h)) {
        // The state the scene passes leave for the 2D layer.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
    } else {
        s.DrawScene(f, camera, light, vignette);
    }

    // Screen space: the 2D calls in order, over the scene.
    glDisable(GL_DEPTH_TEST);
    // Set again because the particles may have left another blend function, and when the scene is
    // skipped nothing in this frame has set one.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.overlay.Draw(f, s.text, s.textures, s.frame, w, h);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    s.haveFrame = true;
    s.drewToWindow = toWindow;
    s.windowFrameWidth = w;
    s.windowFrameHeight = h;
    s.swapsAtFrameEnd = s.window.SwapCount();
    s.text.Trim(s.frame);
    if (toWindow) return;
    if (s.targets.msFbo) {
        // Resolved into the plain framebuffer and not straight to the window, so that ReadPixels
        // still finds the finished frame there after the swap.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.targets.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.targets.fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.targets.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // No swap here: the window owner swaps once per frame, after any read-back.
}

// Reads from wherever the last Present drew. An off-screen frame can be read at any time until the
// targets are released, a window frame only until the swap.
bool GlRenderer::ReadPixels(PixelImage& out) {
    Impl& s = *m_impl;
    if (!s.haveFrame || (!s.drewToWindow && !s.targets.fbo)) {
        Log::Error("Renderer: no frame has been drawn yet, nothing to read");
        return false;
    }
    if (s.drewToWindow && s.window.SwapCount() != s.swapsAtFrameEnd) {
        Log::Error("Renderer: the last frame is already on screen and gone from the back buffer; read it before the swap");
        return false;
    }
    if (s.drewToWindow) {
        // Uses the size of the drawn frame, since the window may have been resized in the
        // meantime.
        out.Resize(s.windowFrameWidth, s.windowFrameHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    } else {
        out.Resize(s.targets.width, s.targets.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.targets.fbo);
    }
    // Four bytes per pixel make each row a multiple of four, so no padding is added: 641 pixels
    // take exactly 2564 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, out.Width(), out.Height(), GL_RGBA, GL_UNSIGNED_BYTE, out.Data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL hands rows over from the bottom up, so they are turned to put the top row first.
    out.FlipVertically();
    // Blending leaves partial alpha in the buffer; what was on screen was opaque.
    for (size_t i = 3; i < size_t(out.Width()) * out.Height() * 4; i += 4) out.Data()[i] = 255;
    return true;
}

}  // namespace wm

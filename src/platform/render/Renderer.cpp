/*
 * Collects a frame's draw calls in lists and hands them to Present in one go at EndFrame. A draw
 * method first checks that a frame is open, then drops input that would show nothing or names an
 * unknown id, and finally appends a command and updates the statistics. Overlay commands share one
 * list, so rectangles, circles, text and sprites keep the order of their calls. Separately,
 * constructor and destructor maintain a list of live renderers, searched by serial, and Current()
 * falls back to a NullRenderer when none is set.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PixelImage.h"

namespace wm {

namespace {

// Serials count up and are not reused, unlike addresses, so a stored serial cannot come to mean a
// later renderer. RenderSystem relies on 0 never being given out.
uint64_t g_nextSerial = 1;
Renderer* g_current = nullptr;

// Never destroyed, so renderers that are statics themselves can still leave it at exit.
std::vector<Renderer*>& LiveRenderers() {
    static auto* live = new std::vector<Renderer*>();
    return *live;
}

}  // namespace

Renderer::Renderer() : m_serial(g_nextSerial++) { LiveRenderers().push_back(this); }

Renderer::~Renderer() {
    // Without this, Current() would return a reference to a destroyed renderer; now it falls back
    // to the null one.
    if (g_current == this) g_current = nullptr;
    auto& live = LiveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Gives nullptr once the renderer is destroyed, so a holder of old ids can tell that their owner
// is gone.
Renderer* Renderer::FindBySerial(uint64_t serial) {
    for (Renderer* r : LiveRenderers()) {
        if (r->m_serial == serial) return r;
    }
    return nullptr;
}

Renderer& Renderer::Current() {
    if (g_current) return *g_current;
    // Made on first use and never destroyed, so it outlives every static that draws.
    static NullRenderer* fallback = new NullRenderer();
    return *fallback;
}

// Takes no ownership; the caller keeps the renderer alive. nullptr brings back the fallback.
void Renderer::SetCurrent(Renderer* renderer) { g_current = renderer; }

// The lists must be emptied together: batches and overlay commands hold positions in `billboards`
// and `spriteVertices`, which would be wrong after a partial clear.
void Renderer::FrameCommands::Clear() {
    meshes.clear();
    billboards.clear();
    billboardBatches.clear();
    lines.clear();
    overlay.clear();
    spriteVertices.clear();
}

bool Renderer::Accept(const char* call) {
    if (m_inFrame) return true;
    // Counted in the finished frame's statistics, because the next BeginFrame resets m_stats and
    // the count would be lost.
    ++m_lastStats.skipped;
    if (!m_warnedOutsideFrame) {
        m_warnedOutsideFrame = true;
        Log::Warning(std::string("Renderer: ") + call + " outside BeginFrame/EndFrame is ignored");
    }
    return false;
}

bool Renderer::AcceptTexture(TextureId texture, const char* call) {
    if (HasTexture(texture)) return true;
    // Callers have already passed Accept, so a frame is open and its running statistics are the
    // right place.
    ++m_stats.skipped;
    if (!m_warnedUnknownTexture) {
        m_warnedUnknownTexture = true;
        Log::Warning(std::string("Renderer: ") + call + " with unknown texture id " + std::to_string(texture) +
                     " is ignored");
    }
    return false;
}

void Renderer::BeginFrame(const Camera& camera) {
    if (m_inFrame) {
        Log::Warning("Renderer: BeginFrame while a frame is open; the open frame is dropped");
    }
    // Commands of a frame left open are discarded here without reaching Present.
    m_frame.Clear();
    m_stats = {};
    m_camera = camera;
    // The size always comes from the renderer, whatever viewport the caller's camera had.
    m_camera.SetViewport(float(Width()), float(Height()));
    m_inFrame = true;
}

void Renderer::DrawMesh(MeshId id, const Mat4& world, Color tint, float flash) {
    if (!Accept("DrawMesh")) return;
    if (!HasMesh(id)) {
        ++m_stats.skipped;
        if (!m_warnedUnknownMesh) {
            m_warnedUnknownMesh = true;
            Log::Warning("Renderer: DrawMesh with unknown mesh id " + std::to_string(id) + " is ignored");
        }
        return;
    }
    // The matrix and colours are stored by value, so the caller may change its own right after the
    // call.
    m_frame.meshes.push_back({id, world, tint, Clamp01(flash)});
    ++m_stats.meshes;
    m_stats.triangles += int(MeshTriangleCount(id));
}

void Renderer::DrawBillboards(std::span<const Billboard> billboards, BlendMode blend) {
    if (!Accept("DrawBillboards") || billboards.empty()) return;
    auto& batches = m_frame.billboardBatches;
    // Consecutive calls with the same blend share one batch.
    if (!batches.empty() && batches.back().blend == blend &&
        batches.back().first + batches.back().count == m_frame.billboards.size()) {
        batches.back().count += billboards.size();
    } else {
        // `first` is the list's size before the insert below, so the batch must be made first.
        // Additive calls with 10 and 5 billboards give one batch {0, 15}; an alpha call with 3
        // then starts {15, 3}.
        batches.push_back({m_frame.billboards.size(), billboards.size(), blend});
    }
    m_frame.billboards.insert(m_frame.billboards.end(), billboards.begin(), billboards.end());
    m_stats.billboards += int(billboards.size());
}

void Renderer::DrawLine3D(Vec3 from, Vec3 to, Color color) {
    if (!Accept("DrawLine3D")) return;
    // Two entries per line, one for each end, though the statistics count one line.
    m_frame.lines.push_back({from, color});
    m_frame.lines.push_back({to, color});
    ++m_stats.lines;
}

void Renderer::DrawRect(const Rect& rect, Color color) {
    if (!Accept("DrawRect")) return;
    // Invisible input is normal, so it is dropped without a warning and not counted as skipped.
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    OverlayCommand c{OverlayCommand::Kind::Rect, rect, 0, color, {}, TextAlign::Left};
    m_frame.overlay.push_back(std::move(c));
    ++m_stats.rects;
}

void Renderer::DrawCircle(Vec2 centre, float radius, Color color, float thickness) {
    if (!Accept("DrawCircle")) return;
    if (radius <= 0 || color.a <= 0) return;
    // Here the rectangle is not a bounding box: x and y are the centre, and width and height both
    // hold the radius. The number after it is the thickness, with negative values raised to 0.
    OverlayCommand c{OverlayCommand::Kind::Circle, {centre.x, centre.y, radius, radius}, std::max(thickness, 0.0f),
                     color, {}, TextAlign::Left};
    m_frame.overlay.push_back(std::move(c));
    ++m_stats.circles;
}

void Renderer::DrawText(std::string_view utf8, float x, float y, float sizePx, Color color, TextAlign align) {
    if (!Accept("DrawText")) return;
    if (utf8.empty() || sizePx <= 0 || color.a <= 0) return;
    // The position is the anchor `align` refers to, the height holds the text size and the width
    // stays 0. The text is copied because the view may be gone by EndFrame.
    OverlayCommand c{OverlayCommand::Kind::Text, {x, y, 0, sizePx}, 0, color, std::string(utf8), align};
    m_frame.overlay.push_back(std::move(c));
    ++m_stats.texts;
}

void Renderer::DrawSprite(const Rect& rect, TextureId texture, Color tint, Rect uv) {
    if (!Accept("DrawSprite")) return;
    if (rect.width <= 0 || rect.height <= 0 || tint.a <= 0) return;
    // Checked after size and alpha, so an invisible sprite with an unknown texture raises no
    // warning.
    if (!AcceptTexture(texture, "DrawSprite")) return;
    OverlayCommand c{OverlayCommand::Kind::Sprite, rect, 0, tint, {}, TextAlign::Left};
    c.texture = texture;
    c.uv = uv;
    m_frame.overlay.push_back(std::move(c));
    ++m_stats.sprites;
}

void Renderer::DrawSpriteTriangles(TextureId texture, std::span<const SpriteVertex> vertices, Color tint) {
    if (!Accept("DrawSpriteTriangles")) return;
    // A stray corner or two (not a whole triangle) is dropped, not drawn as garbage.
    const size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0 || tint.a <= 0) return;
    if (!AcceptTexture(texture, "DrawSpriteTriangles")) return;
    // Reading the first vertex is fine because `count` is at least 3 here. The loop stops at
    // `count`, so with 7 vertices the seventh does not widen the bounds.
    Vec2 lo = vertices[0].position, hi = lo;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = vertices[i].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    OverlayCommand c{OverlayCommand::Kind::SpriteTriangles, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, 0, tint, {},
                     TextAlign::Left};
    c.texture = texture;
    // Must be read before the insert below, while the size is still the position where these
    // vertices will start.
    c.firstVertex = m_frame.spriteVertices.size();
    c.vertexCount = count;
    m_frame.spriteVertices.insert(m_frame.spriteVertices.end(), vertices.begin(), vertices.begin() + long(count));
    m_frame.overlay.push_back(std::move(c));
    // One call counts as one sprite, however many triangles it holds.
    ++m_stats.sprites;
}

void Renderer::EndFrame() {
    if (!m_inFrame) {
        Log::Warning("Renderer: EndFrame without BeginFrame is ignored");
        return;
    }
    // The frame still counts as open while Present runs; only afterwards do the statistics become
    // the last frame's.
    Present(m_frame, m_camera);
    m_inFrame = false;
    m_lastStats = m_stats;
    ++m_frameCount;
}

bool Renderer::SavePng(const std::string& path) {
    PixelImage image;
    if (!ReadPixels(image)) {
        Log::Error("Renderer: no screenshot written to '" + path + "'");
        return false;
    }
    return image.SavePng(path);
}

}  // namespace wm

#pragma once
// What the game draws with. A frame is BeginFrame(camera), any number of draw calls,
// then EndFrame(); the calls are recorded in order and a back end (OpenGL, or the
// null renderer of headless runs) turns them into pixels at EndFrame.
//
// 3D: opaque meshes first, then lines, transparent meshes far to near, then billboards.
// 2D: rectangles, circles, texts and textured sprites on top of the scene in call order,
// in pixels with (0,0) at the top-left corner. Sprites blend by their alpha and are
// filtered linearly, so pictures stay smooth at any size.
//
// EndFrame finishes the picture off-screen; the window owner then shows it with
// Window::SwapBuffers (after any screenshot read-back).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"

namespace wm {

class PixelImage;

struct Billboard {
    Vec3 position;
    float size = 1.0f;  // world units across
    Color color;
};

struct Lighting {
    Vec3 lightDirection{-0.35f, -1.0f, 0.45f};  // the way the light travels
    Color lightColor{1.0f, 0.96f, 0.88f};
    Color ambient{0.36f, 0.38f, 0.46f};
    Color clearColor{0.09f, 0.10f, 0.12f};
    Color fogColor{0.09f, 0.10f, 0.12f};
    float fogStart = 80.0f;  // distance from the eye where fog begins
    float fogEnd = 260.0f;   // and where it hides everything
    float vignette = 0.35f;  // darkening at the screen corners, 0 for none
};

// What one frame asked for; the null renderer's tests read these.
struct FrameStats {
    int meshes = 0;
    int triangles = 0;
    int billboards = 0;
    int lines = 0;
    int rects = 0;
    int circles = 0;
    int texts = 0;
    int sprites = 0;  // DrawSprite and DrawSpriteTriangles calls
    int skipped = 0;  // calls with an unknown mesh or texture, or outside a frame
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the scene draws into: the one the app installed, else a shared
    // NullRenderer, so headless runs and tests draw into nothing without checks.
    static Renderer& Current();
    // Null goes back to the null renderer; a renderer that is destroyed uninstalls itself.
    static void SetCurrent(Renderer* renderer);
    // The live renderer with that serial, or null once it is gone (for releasing what
    // was made in it without keeping a dangling pointer).
    static Renderer* FindBySerial(uint64_t serial);
    // Unique per renderer ever made; mesh ids are only meaningful with the same serial.
    uint64_t Serial() const { return m_serial; }

    virtual bool IsHeadless() const = 0;
    // Size in pixels of what a frame draws into.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual MeshId CreateMesh(const MeshData& data) = 0;
    virtual void DestroyMesh(MeshId id) = 0;
    virtual bool HasMesh(MeshId id) const = 0;

    // Overlay textures from RGBA pictures; kNoTexture, with the reason logged, when the
    // picture is empty or too large. Ids are never reused.
    virtual TextureId CreateTexture(const PixelImage& image) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual bool HasTexture(TextureId id) const = 0;

    void SetLighting(const Lighting& lighting) { m_lighting = lighting; }
    const Lighting& GetLighting() const { return m_lighting; }

    // The camera's viewport is replaced by the renderer's size, so projection always fits.
    void BeginFrame(const Camera& camera);
    void DrawMesh(MeshId id, const Mat4& world, Color tint = Color::White(), float flash = 0.0f);
    void DrawMesh(MeshId id, Vec3 position, const Quat& rotation, Vec3 scale, Color tint = Color::White(),
                  float flash = 0.0f) {
        DrawMesh(id, Mat4::TRS(position, rotation, scale), tint, flash);
    }
    void DrawBillboards(std::span<const Billboard> billboards, BlendMode blend = BlendMode::Alpha);
    void DrawLine3D(Vec3 from, Vec3 to, Color color);
    void DrawRect(const Rect& rect, Color color);
    // A filled disc, or a ring of the given thickness in pixels.
    void DrawCircle(Vec2 centre, float radius, Color color, float thickness = 0.0f);
    // `x` is the left edge, centre or right edge by `align`; `y` is the top of the first line.
    void DrawText(std::string_view utf8, float x, float y, float sizePx, Color color,
                  TextAlign align = TextAlign::Left);
    // The part `uv` of a texture (0..1 across and down) stretched over `rect`, times `tint`.
    void DrawSprite(const Rect& rect, TextureId texture, Color tint = Color::White(), Rect uv = {0, 0, 1, 1});
    // Any shape cut from a texture (radial fills): a list of triangles, three corners each.
    void DrawSpriteTriangles(TextureId texture, std::span<const SpriteVertex> vertices,
                             Color tint = Color::White());
    void EndFrame();

    // Width and height in pixels of a text as DrawText would place it.
    virtual Vec2 MeasureText(std::string_view utf8, float sizePx) = 0;

    // The last finished frame; false (with a logged reason) when there are no pixels.
    virtual bool ReadPixels(PixelImage& out) = 0;
    bool SavePng(const std::string& path);

    bool InFrame() const { return m_inFrame; }
    const Camera& FrameCamera() const { return m_camera; }
    const FrameStats& LastFrameStats() const { return m_lastStats; }
    long FrameCount() const { return m_frameCount; }

    // One frame's recorded calls, as a back end receives them.
    struct MeshCommand {
        MeshId mesh;
        Mat4 world;
        Color tint;
        float flash;
    };
    struct BillboardBatch {
        size_t first;
        size_t count;
        BlendMode blend;
    };
    struct LineVertex {
        Vec3 position;
        Color color;
    };
    struct OverlayCommand {
        enum class Kind { Rect, Circle, Text, Sprite, SpriteTriangles } kind;
        // Circle: x, y centre and width radius; Text: x, y anchor and height size;
        // SpriteTriangles: the bounds of its corners.
        Rect rect;
        float thickness = 0;
        Color color;
        std::string text;
        TextAlign align = TextAlign::Left;
        TextureId texture = kNoTexture;
        Rect uv{0, 0, 1, 1};
        // SpriteTriangles: the range of FrameCommands::spriteVertices it draws.
        size_t firstVertex = 0;
        size_t vertexCount = 0;
    };
    struct FrameCommands {
        std::vector<MeshCommand> meshes;
        std::vector<Billboard> billboards;
        std::vector<BillboardBatch> billboardBatches;
        std::vector<LineVertex> lines;
        std::vector<OverlayCommand> overlay;
        std::vector<SpriteVertex> spriteVertices;
        void Clear();
    };

protected:
    virtual size_t MeshTriangleCount(MeshId id) const = 0;
    // Turns a recorded frame into pixels (or, headless, into nothing).
    virtual void Present(const FrameCommands& frame, const Camera& camera) = 0;

private:
    bool Accept(const char* call);
    bool AcceptTexture(TextureId texture, const char* call);

    Lighting m_lighting;
    Camera m_camera;
    FrameCommands m_frame;
    FrameStats m_stats;
    FrameStats m_lastStats;
    uint64_t m_serial;
    bool m_inFrame = false;
    bool m_warnedOutsideFrame = false;
    bool m_warnedUnknownMesh = false;
    bool m_warnedUnknownTexture = false;
    long m_frameCount = 0;
};

}  // namespace wm

#pragma once
// The renderer of headless runs and tests: keeps meshes' sizes, records every frame's
// calls (see LastFrameStats), keeps textures' sizes and draws nothing. Text is measured with a fixed advance
// per character so that layouts are the same on every machine.

#include <memory>
#include <unordered_map>

#include "platform/render/Renderer.h"

namespace wm {

class TextCache;

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(int width = 1280, int height = 720);
    ~NullRenderer() override;
    // Measures texts with the real fonts instead (when they are installed), so a layout
    // check sees the sizes a window would; false when no font could be opened.
    bool MeasureWithFonts();

    bool IsHeadless() const override { return true; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Resize(int width, int height) {
        m_width = width;
        m_height = height;
    }

    MeshId CreateMesh(const MeshData& data) override;
    void DestroyMesh(MeshId id) override { m_meshes.erase(id); }
    bool HasMesh(MeshId id) const override { return m_meshes.count(id) != 0; }
    size_t MeshCount() const { return m_meshes.size(); }

    TextureId CreateTexture(const PixelImage& image) override;
    void DestroyTexture(TextureId id) override { m_textures.erase(id); }
    bool HasTexture(TextureId id) const override { return m_textures.count(id) != 0; }
    size_t TextureCount() const { return m_textures.size(); }
    // Largest side a texture may have, as a GPU's limit would; 0 refuses every texture
    // (a renderer without textures, for the fallbacks' tests).
    void SetMaxTextureSize(int pixels) { m_maxTextureSize = pixels; }

    Vec2 MeasureText(std::string_view utf8, float sizePx) override;
    bool ReadPixels(PixelImage& out) override;

    // The calls of the last finished frame, for tests that check what was drawn.
    const FrameCommands& LastFrame() const { return m_last; }

protected:
    size_t MeshTriangleCount(MeshId id) const override;
    void Present(const FrameCommands& frame, const Camera&) override { m_last = frame; }

private:
    int m_width;
    int m_height;
    MeshId m_nextId = 1;
    std::unordered_map<MeshId, size_t> m_meshes;  // id -> triangle count
    TextureId m_nextTexture = 1;
    std::unordered_map<TextureId, Vec2> m_textures;  // id -> size in pixels
    int m_maxTextureSize = 16384;
    FrameCommands m_last;
    std::unique_ptr<TextCache> m_fonts;
};

}  // namespace wm

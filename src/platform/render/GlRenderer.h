#pragma once
// The OpenGL 3.3 core back end. With anti-aliasing on (and offered by the driver) the
// scene draws into a multisampled framebuffer, resolved into a plain one that is copied to
// the window's back buffer at EndFrame and kept, so ReadPixels and SavePng return the last
// finished frame at any time. Without it the scene draws straight into the back buffer,
// and ReadPixels works until the window's next swap (the frame loop reads before it).
// Window::SwapBuffers then shows it.
//
// The window must stay open while the renderer lives; destroy the renderer first.

#include <memory>

#include "platform/render/Renderer.h"

namespace wm {

class Window;

struct GlRendererConfig {
    // Samples per pixel; below 0 the player's anti-aliasing choice decides (see Antialiasing.h).
    int msaaSamples = -1;
};

class GlRenderer final : public Renderer {
public:
    // Null, with the reason logged, when the window has no usable GL context or a shader fails.
    static std::unique_ptr<GlRenderer> Create(Window& window, const GlRendererConfig& config = {});
    ~GlRenderer() override;

    bool IsHeadless() const override { return false; }
    int Width() const override;
    int Height() const override;

    MeshId CreateMesh(const MeshData& data) override;
    void DestroyMesh(MeshId id) override;
    bool HasMesh(MeshId id) const override;

    TextureId CreateTexture(const PixelImage& image) override;
    void DestroyTexture(TextureId id) override;
    bool HasTexture(TextureId id) const override;

    Vec2 MeasureText(std::string_view utf8, float sizePx) override;
    bool ReadPixels(PixelImage& out) override;

    struct Impl;

protected:
    size_t MeshTriangleCount(MeshId id) const override;
    void Present(const FrameCommands& frame, const Camera& camera) override;

private:
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace wm

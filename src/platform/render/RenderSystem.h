#pragma once
// Draws the scene once per frame into Renderer::Current():
//   BeginFrame(main camera)
//   Scene      every active, visible MeshRenderer, then the Scene hooks (lines, extra meshes);
//              bodies between their last two physics steps, what the navigation crowd moves
//              (and every mesh under it) between its last two crowd steps (CrowdGlide)
//   Billboards every active particle system, then the Billboards hooks
//   Overlay    the Overlay hooks (widgets, debug text), in the order they were added
//   EndFrame
// The app loop calls RenderFrame() after Engine::Step and then swaps the window.
// Hooks are how other systems add draw calls at the right point without a renderer of
// their own; they run on the main thread inside RenderFrame and may add or remove hooks
// (changes apply from the next frame).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"

namespace wm {

class Renderer;

enum class RenderStage { Scene, Billboards, Overlay };

class RenderSystem {
public:
    using Hook = std::function<void(Renderer&, const Camera&)>;

    // Returns an id for RemoveHook; hooks of a stage run in the order added.
    static int AddHook(RenderStage stage, Hook hook);
    static void RemoveHook(int id);
    static void ClearHooks();

    // One whole frame into Renderer::Current().
    static void RenderFrame();
    // The camera RenderFrame would draw from: the main camera (between its last two physics
    // steps when it moves with them), or a default view of the arena from above and behind
    // when the scene has none.
    static Camera FrameCamera(const Renderer& renderer);

    // Id of shared geometry in the current renderer, uploaded on first use. Geometry that
    // nobody holds any more is freed in the renderer at the next frame. kNoMesh (logged
    // once) for empty or broken geometry.
    static MeshId MeshFor(const std::shared_ptr<const MeshData>& data);
    // Frees every uploaded mesh of the current renderer (tests; renderer changes).
    static void ReleaseMeshes();
    static size_t UploadedMeshCount();
};

}  // namespace wm

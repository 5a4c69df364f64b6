/*
 * Draws a frame by walking the active mesh renderers and particle systems and calling the hooks of
 * each stage between BeginFrame and EndFrame. Everything that lasts between frames sits in one
 * State reached through S(), without locks, so all calls belong on one thread. Geometry is
 * uploaded when first drawn and found again by its address, with a weak pointer to tell whether
 * that address still means the same geometry. While a frame runs the hook list may grow but does
 * not shrink: removal only marks entries, and RenderFrame erases them at the end.
 */
#include "platform/render/RenderSystem.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/Navigation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/CrowdGlide.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace wm {

namespace {

struct HookEntry {
    int id;
    RenderStage stage;
    std::shared_ptr<RenderSystem::Hook> fn;
    // Marks instead of erasing during a frame, so the indexes RunHooks walks by stay valid.
    bool removed = false;
};

struct UploadedMesh {
    // Weak, so the upload does not keep geometry alive; once it expires, FreeUnusedMeshes may drop
    // the renderer's copy.
    std::weak_ptr<const MeshData> data;
    MeshId id = kNoMesh;  // kNoMesh: the renderer refused it; not retried every frame
};

struct State {
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    bool running = false;
    // Renderer serials start at 1, so 0 matches none and the first frame or upload takes on the
    // current renderer.
    uint64_t meshSerial = 0;  // renderer the uploaded ids belong to
    std::unordered_map<const MeshData*, UploadedMesh> meshes;
    std::vector<Billboard> particleScratch;
    CrowdGlide crowd;
    // Set by the first frame drawn: a process that only steps (the career simulator)
    // has no use for the poses between steps.
    bool drawing = false;
};

// Built on first call, so code that adds hooks during static initialisation finds it ready.
State& S() {
    static State state;
    return state;
}

// Poses after each physics step, so bodies can be drawn between their last two steps.
void KeepStepPoses() {
    if (!S().drawing) return;
    for (MeshRenderer* mr : MeshRenderer::Active()) mr->NoteStepPose();
    for (CameraComponent* c : CameraComponent::Active()) c->NoteStepPose();
}

void WatchSteps() {
    // The static initialiser runs once, so the step callback is registered a single time however
    // often this is called.
    static const int id = Engine::AddSystem(EnginePhase::AfterFixedStep, [](float) { KeepStepPoses(); });
    (void)id;
}

// Ids from another renderer mean nothing in this one; that renderer freed (or will free) its own.
void FollowRenderer(const Renderer& renderer) {
    State& s = S();
    if (s.meshSerial == renderer.Serial()) return;
    s.meshes.clear();
    s.meshSerial = renderer.Serial();
}

void FreeUnusedMeshes(Renderer& renderer) {
    auto& meshes = S().meshes;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.data.expired()) {
            ++it;
            continue;
        }
        if (it->second.id != kNoMesh) renderer.DestroyMesh(it->second.id);
        it = meshes.erase(it);
    }
}

// `count` is the list's size when the frame began, which leaves out hooks added since. A hook
// removed earlier in the same frame is skipped at once.
void RunHooks(RenderStage stage, size_t count, Renderer& renderer, const Camera& camera) {
    auto& hooks = S().hooks;
    for (size_t i = 0; i < count && i < hooks.size(); ++i) {
        if (hooks[i].removed || hooks[i].stage != stage) continue;
        // Held by copy: a hook that adds hooks may move the list under us.
        const std::shared_ptr<RenderSystem::Hook> fn = hooks[i].fn;
        (*fn)(renderer, camera);
    }
}

// `fresh` is true only when this call asked the renderer to create the mesh. The caller uses it to
// warn about refused geometry once and not every frame.
MeshId Upload(const std::shared_ptr<const MeshData>& data, bool& fresh) {
    fresh = false;
    if (!data) return kNoMesh;
    Renderer& renderer = Renderer::Current();
    FollowRenderer(renderer);
    State& s = S();
    const auto it = s.meshes.find(data.get());
    if (it != s.meshes.end()) {
        // A live weak pointer at this address is this very geometry.
        if (!it->second.data.expired()) return it->second.id;
        // The old geometry is gone and new geometry was allocated at the same address, so the old
        // upload must go before the new one takes its key.
        if (it->second.id != kNoMesh) renderer.DestroyMesh(it->second.id);
        s.meshes.erase(it);
    }
    fresh = true;
    const MeshId id = renderer.CreateMesh(*data);
    // Stored even when the renderer refused it; the kNoMesh entry is what stops further attempts
    // while the geometry lives.
    s.meshes[data.get()] = {data, id};
    return id;
}

void DrawMeshRenderers(Renderer& renderer) {
    const float fraction = Engine::FixedStepFraction();
    CrowdGlide& crowd = S().crowd;
    // Must run before the loop, which asks `crowd` for a shift for each mesh it draws.
    crowd.Gather(Navigation::Main().StepFraction());
    for (const MeshRenderer* mr : MeshRenderer::Active()) {
        if (!mr->visible || mr->tint.a <= 0.0f || !mr->HasMesh()) continue;
        bool fresh = false;
        // Shared geometry takes precedence; the fixed id is used only when there is none.
        const MeshId id = mr->SharedMesh() ? Upload(mr->SharedMesh(), fresh) : mr->FixedMeshId();
        if (id == kNoMesh) {
            if (fresh) Log::Warning("RenderSystem: '" + mr->Name() + "' has a mesh the renderer refused; not drawn");
            continue;
        }
        const Mat4* shift = crowd.ShiftFor(mr->transform());
        // A mesh the crowd shifts uses its plain world matrix with the shift in front. The others
        // are blended between physics steps by `fraction`. Using both would smooth the same
        // movement twice.
        renderer.DrawMesh(id, shift ? *shift * mr->WorldMatrix() : mr->DrawMatrix(fraction), mr->tint, mr->flash);
    }
}

void DrawParticles(Renderer& renderer) {
    std::vector<Billboard>& scratch = S().particleScratch;
    for (const ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->IsActive() || ps->ParticleCount() == 0 || ps->Settings().onScreen) continue;
        // One buffer serves all systems. That works because DrawBillboards copies its input into
        // the frame before returning.
        scratch.clear();
        for (const ParticleVisual& v : ps->Visuals()) scratch.push_back({v.position, v.size, v.color});
        renderer.DrawBillboards(scratch);
    }
}

}  // namespace

int RenderSystem::AddHook(RenderStage stage, Hook hook) {
    WatchSteps();
    // An empty function would throw when called. Real ids start at 1, so the 0 returned here can
    // be passed to RemoveHook without matching anything.
    if (!hook) return 0;
    State& s = S();
    const int id = s.nextHookId++;
    s.hooks.push_back({id, stage, std::make_shared<Hook>(std::move(hook))});
    return id;
}

void RenderSystem::RemoveHook(int id) {
    State& s = S();
    for (HookEntry& h : s.hooks)
        if (h.id == id) h.removed = true;
    // During a frame the entry is only marked; RenderFrame erases it after EndFrame.
    if (!s.running) std::erase_if(s.hooks, [](const HookEntry& h) { return h.removed; });
}

void RenderSystem::ClearHooks() {
    State& s = S();
    for (HookEntry& h : s.hooks) h.removed = true;
    if (!s.running) s.hooks.clear();
}

Camera RenderSystem::FrameCamera(const Renderer& renderer) {
    const float w = float(renderer.Width()), h = float(renderer.Height());
    if (const CameraComponent* main = CameraComponent::Main()) return main->ToDrawCamera(w, h, Engine::FixedStepFraction());
    Camera fallback;
    fallback.position = {0, 40, -30};
    // Looks at the world origin from 40 up and 30 back.
    fallback.rotation = Quat::LookRotation(Vec3::Zero() - fallback.position);
    fallback.SetViewport(w, h);
    return fallback;
}

void RenderSystem::RenderFrame() {
    State& s = S();
    if (s.running) return;  // a hook asking for a frame inside a frame
    WatchSteps();
    // From here on KeepStepPoses records poses after each physics step.
    s.drawing = true;
    Renderer& renderer = Renderer::Current();
    FollowRenderer(renderer);
    // Runs after FollowRenderer, so the ids destroyed here are sure to belong to this renderer.
    FreeUnusedMeshes(renderer);

    s.running = true;
    // Hooks added while this frame runs wait for the next one.
    const size_t hookCount = s.hooks.size();
    const Camera camera = FrameCamera(renderer);
    renderer.BeginFrame(camera);
    // Hooks get the renderer's own copy, whose viewport BeginFrame has set to the renderer's size.
    const Camera& used = renderer.FrameCamera();
    DrawMeshRenderers(renderer);
    RunHooks(RenderStage::Scene, hookCount, renderer, used);
    DrawParticles(renderer);
    RunHooks(RenderStage::Billboards, hookCount, renderer, used);
    RunHooks(RenderStage::Overlay, hookCount, renderer, used);
    renderer.EndFrame();
    s.running = false;
    std::erase_if(s.hooks, [](const HookEntry& h) { return h.removed; });
}

MeshId RenderSystem::MeshFor(const std::shared_ptr<const MeshData>& data) {
    bool fresh = false;
    return Upload(data, fresh);
}

void RenderSystem::ReleaseMeshes() {
    State& s = S();
    Renderer& renderer = Renderer::Current();
    // Ids from a different renderer are only forgotten: the same number could name another mesh in
    // this one.
    if (s.meshSerial == renderer.Serial()) {
        for (const auto& [key, mesh] : s.meshes)
            if (mesh.id != kNoMesh) renderer.DestroyMesh(mesh.id);
    }
    s.meshes.clear();
}

size_t RenderSystem::UploadedMeshCount() {
    size_t n = 0;
    // Refused geometry has an entry too, but is not counted.
    for (const auto& [key, mesh] : S().meshes) n += mesh.id != kNoMesh;
    return n;
}

}  // namespace wm

#pragma once
// Draws a mesh at its object's transform. Game code sets what to draw and how it looks;
// RenderSystem draws every active, visible MeshRenderer each frame, so nothing in the
// game touches the renderer.
//
// The mesh is either an id made in the current renderer or, usually, shared procedural
// geometry: one MeshData made once per kind (a zombie, a coin) and handed to every
// object of that kind. RenderSystem uploads it on first use and reuses it afterwards.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Mat4.h"
#include "platform/render/Mesh.h"
#include "platform/render/StepPose.h"

namespace wm {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const MeshData> data) : m_shared(std::move(data)) {}

    void SetMesh(std::shared_ptr<const MeshData> data) {
        m_shared = std::move(data);
        m_meshId = kNoMesh;
    }
    void SetMeshId(MeshId id) {
        m_meshId = id;
        m_shared.reset();
    }
    const std::shared_ptr<const MeshData>& SharedMesh() const { return m_shared; }
    MeshId FixedMeshId() const { return m_meshId; }
    bool HasMesh() const { return m_shared != nullptr || m_meshId != kNoMesh; }

    // Multiplies the vertex colours; alpha below 1 draws it see-through.
    Color tint = Color::White();
    // 0..1 towards plain white, for hit flashes; values outside are clamped when drawn.
    float flash = 0.0f;
    bool visible = true;
    // Pose of the mesh relative to the object (a body sitting above the object's origin).
    Vec3 offset{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};

    // Object-to-world of the mesh: the object's world pose, then the local offset.
    Mat4 WorldMatrix() const;
    // What is drawn: a mesh that moves only with the physics steps (a body) is placed
    // `fraction` of the way from its pose at the step before the last to the last one, so
    // it glides at any frame rate; one moved since the last step (by game code, each
    // frame) is drawn where it is.
    Mat4 DrawMatrix(float fraction) const;
    // Keeps the pose after a physics step (RenderSystem calls it for every active one).
    void NoteStepPose();

    // Every enabled MeshRenderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const MeshData> m_shared;
    StepPose m_stepPose;
    MeshId m_meshId = kNoMesh;
};

}  // namespace wm

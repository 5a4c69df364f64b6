/*
 * Passes ownership of one arena's baked mesh back and forth between this component and the shared
 * Navigation. The remembered mesh id tells whether the shared mesh is still this arena's, so
 * hiding or destroying it never removes another's surface. A failed bake leaves both id and mesh
 * as they were.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/engine/Log.h"
#include "platform/nav/Navigation.h"

namespace wm {

bool NavMeshSurface::IsCurrent() const {
    const NavMesh* mesh = Navigation::Main().Mesh();
    return m_meshId != 0 && mesh && mesh->Id() == m_meshId;
}

const NavMesh* NavMeshSurface::Baked() const { return IsCurrent() ? Navigation::Main().Mesh() : m_kept.get(); }

bool NavMeshSurface::Rebake() {
    std::unique_ptr<NavMesh> mesh = NavMesh::Bake(geometry, settings);
    if (!mesh) {
        Log::Error("Navigation: arena '" + Name() + "' keeps its previous surface");
        m_failed = true;
        return false;
    }
    m_failed = false;
    m_meshId = mesh->Id();
    if (IsActiveAndEnabled()) {
        Navigation::Main().SetNavMesh(std::move(mesh));
        m_kept.reset();
    } else {
        m_kept = std::move(mesh);
    }
    return true;
}

void NavMeshSurface::OnEnable() {
    Navigation::AttachToEngine();
    if (m_kept) {
        Navigation::Main().SetNavMesh(std::move(m_kept));
        return;
    }
    // Getting past this with an id already set means another surface replaced ours while we were
    // shown; SetNavMesh destroyed it, so it is baked again.
    if (IsCurrent() || m_failed) return;
    Rebake();
}

void NavMeshSurface::OnDisable() {
    // Another arena may already have swapped its surface in: only take back our own.
    if (IsCurrent()) m_kept = Navigation::Main().TakeNavMesh();
}

void NavMeshSurface::OnDestroy() {
    if (IsCurrent()) Navigation::Main().TakeNavMesh();
    m_kept.reset();
}

}  // namespace wm

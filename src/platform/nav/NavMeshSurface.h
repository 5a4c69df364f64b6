#pragma once
// The navigation surface of an arena object. While the arena is shown its surface is the
// current one of Navigation::Main(): showing it swaps it in (every agent re-joins the crowd
// on it), hiding it takes it out. The bake runs the first time the arena is shown and is
// kept for later shows; Rebake() after changing the geometry.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

namespace wm {

class NavMeshSurface : public Component {
public:
    NavArenaGeometry geometry;
    NavBakeSettings settings;

    // Bakes now; when the arena is shown the new surface replaces the old at once.
    // False (the previous surface stays) when the geometry is refused.
    bool Rebake();
    // Whether this arena's surface is the current one.
    bool IsCurrent() const;
    const NavMesh* Baked() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<NavMesh> m_kept;  // the bake while the arena is hidden
    uint32_t m_meshId = 0;
    bool m_failed = false;  // refused once: do not bake again on every show
};

}  // namespace wm

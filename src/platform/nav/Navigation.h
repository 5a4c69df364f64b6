#pragma once
// The navigation facility: the current surface and the crowd of agents on it. Main() is the
// process-wide one; the crowd steps in game time from the engine's BeforeUpdate phase once
// AttachToEngine has been called (NavMeshAgent does so), or by hand with Update(dt).

#include <memory>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

namespace wm {

class Navigation {
public:
    // The crowd's first size; Reserve or a full crowd makes it larger.
    static constexpr int kDefaultCapacity = 128;
    // Larger agents are treated as this size by the crowd.
    static constexpr float kMaxAgentRadius = 2.0f;

    static Navigation& Main();
    // Steps Main() in every frame's BeforeUpdate phase. Idempotent.
    static void AttachToEngine();

    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Bakes and swaps in the new surface. On failure the old one stays and false is returned.
    bool Bake(const NavArenaGeometry& geometry, const NavBakeSettings& settings = {});
    // Swaps in a baked surface (null clears it); every agent is re-made on it.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    // Hands the current surface back (null when none); agents stay, out of any crowd.
    std::unique_ptr<NavMesh> TakeNavMesh();
    const NavMesh* Mesh() const { return m_mesh.get(); }

    // The surface queries; false (and `*out` untouched) without a surface.
    bool SamplePosition(Vec3 p, float maxDistance, Vec3* out, int areaMask = kNavAllAreas) const;
    bool CalculatePath(Vec3 from, Vec3 to, NavPath& path) const;

    // A full crowd doubles (every member re-made, paths re-planned); Reserve ahead avoids that.
    NavAgent* CreateAgent(Vec3 position, const NavAgentSettings& settings = {});
    void DestroyAgent(NavAgent* agent);
    size_t AgentCount() const { return m_agents.size(); }
    // Room for `agents` crowd members. Growing re-makes the crowd, so do it before a run, not
    // in the middle of one; it never shrinks.
    void Reserve(int agents);
    int Capacity() const { return m_capacity; }

    // One crowd step of `dt` game seconds (0 moves nothing, sync hooks still run).
    void Update(float dt);

    struct Impl;
    Impl& Internal() const { return *m_impl; }

private:
    void RebuildCrowd();

    std::unique_ptr<NavMesh> m_mesh;
    std::unique_ptr<Impl> m_impl;
    std::vector<std::unique_ptr<NavAgent>> m_agents;  // creation order
    int m_capacity = kDefaultCapacity;
};

}  // namespace wm

#pragma once
// The navigation facility: the current surface and the crowd of agents on it. Main() is the
// process-wide one. Once AttachToEngine has been called (NavMeshAgent does so) the crowd steps
// at its own fixed rate, as physics does: the engine's BeforeUpdate phase hands each frame's
// game time to Advance, which runs every whole step owed and keeps the rest for the next
// frame, so zombies move the same at any frame rate and a step costs the same at 40 or 144
// fps. By hand, Update(dt) is one step of dt.

#include <cstdint>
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
    // Game seconds of one crowd step (20 Hz): path following and avoidance look smooth at
    // this rate once drawn between steps, and cost half of what 40 fps frames did.
    static constexpr double kStepSeconds = 0.05;
    // At most this many steps per frame, so one slow frame cannot snowball.
    static constexpr int kMaxStepsPerFrame = 8;

    static Navigation& Main();
    // Advances Main() by every frame's game time in the BeforeUpdate phase, and starts its
    // step clock afresh on Engine::Reset. Idempotent.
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
    // Game time for the crowd: runs as many whole steps as are owed (at most
    // kMaxStepsPerFrame; past that the debt is dropped) and keeps the remainder. Returns the
    // steps run. 0 or less (a paused game) steps nothing.
    int Advance(double gameSeconds);
    // How far the kept remainder has gone towards the next step, 0..1 (drawing places agents
    // between their last two steps by it).
    float StepFraction() const;
    double StepSeconds() const { return m_stepSeconds; }
    // Steps Advance has run since this facility was made.
    uint64_t StepsTaken() const { return m_stepsTaken; }
    // Another step length (tests; tuning); the remainder starts at zero.
    void SetStepSeconds(double seconds);
    // Forgets the remainder: a new surface, a fresh run.
    void ResetStepClock() { m_owed = 0; }

    struct Impl;
    Impl& Internal() const { return *m_impl; }

private:
    void RebuildCrowd();

    std::unique_ptr<NavMesh> m_mesh;
    std::unique_ptr<Impl> m_impl;
    std::vector<std::unique_ptr<NavAgent>> m_agents;  // creation order
    int m_capacity = kDefaultCapacity;
    double m_stepSeconds = kStepSeconds;
    double m_owed = 0;  // game seconds not yet stepped
    uint64_t m_stepsTaken = 0;
};

}  // namespace wm

#include "platform/nav/Navigation.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavInternal.h"

namespace wm {

// No crowd until a surface comes: an allocated but uninitialised dtCrowd crashes in update().
Navigation::Impl::Impl() = default;
Navigation::Impl::~Impl() { dtFreeCrowd(crowd); }

Navigation& Navigation::Main() {
    // Never destroyed: scene components may still let go of their agents during exit.
    static Navigation* main = new Navigation();
    return *main;
}

void Navigation::AttachToEngine() {
    static bool attached = false;
    if (attached) return;
    attached = true;
    Engine::AddSystem(EnginePhase::BeforeUpdate, [](float dt) { Main().Advance(dt); });
    // Tests reset the engine between cases without a new surface.
    Engine::AddSystem(EnginePhase::AfterReset, [](float) { Main().ResetStepClock(); });
}

Navigation::Navigation() : m_impl(std::make_unique<Impl>()) {}

Navigation::~Navigation() {
    m_agents.clear();
    m_impl.reset();  // the crowd points into the mesh: let it go first
    m_mesh.reset();
}

bool Navigation::Bake(const NavArenaGeometry& geometry, const NavBakeSettings& settings) {
    std::unique_ptr<NavMesh> mesh = NavMesh::Bake(geometry, settings);
    if (!mesh) return false;
    SetNavMesh(std::move(mesh));
    return true;
}

void Navigation::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    // A new surface is a new run of the crowd: its first step comes a whole step from now,
    // counted from here whether or not an agent has attached the clock yet (else the first
    // run of a process would step out of phase with the later ones).
    ResetStepClock();
    if (mesh && this == &Main()) AttachToEngine();
    for (auto& agent : m_agents) agent->m_index = -1;
    // The old crowd refers to the old mesh: replace the crowd before the mesh goes.
    std::unique_ptr<NavMesh> old = std::move(m_mesh);
    m_mesh = std::move(mesh);
    RebuildCrowd();
    old.reset();
}

std::unique_ptr<NavMesh> Navigation::TakeNavMesh() {
    ResetStepClock();
    for (auto& agent : m_agents) agent->m_index = -1;
    std::unique_ptr<NavMesh> taken = std::move(m_mesh);
    RebuildCrowd();
    return taken;
}

void Navigation::RebuildCrowd() {
    dtFreeCrowd(m_impl->crowd);
    m_impl->crowd = nullptr;
    if (!m_mesh) return;
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(m_capacity, kMaxAgentRadius, m_mesh->Internal().nav)) {
        dtFreeCrowd(crowd);
        Log::Error("Navigation: could not make the crowd for the new surface");
        return;
    }
    crowd->getEditableFilter(0)->setIncludeFlags(kNavFlagWalk);
    // Low-quality sampling: cheap enough for a full arena of zombies.
    dtObstacleAvoidanceParams avoid{};
    avoid.velBias = 0.5f;
    avoid.weightDesVel = 2.0f;
    avoid.weightCurVel = 0.75f;
    avoid.weightSide = 0.75f;
    avoid.weightToi = 2.5f;
    avoid.horizTime = 2.5f;
    avoid.gridSize = 33;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    m_impl->crowd = crowd;
    for (auto& agent : m_agents) agent->Join();
}

bool Navigation::SamplePosition(Vec3 p, float maxDistance, Vec3* out, int areaMask) const {
    if (!m_mesh) return false;
    return m_mesh->SamplePosition(p, maxDistance, out, areaMask);
}

bool Navigation::CalculatePath(Vec3 from, Vec3 to, NavPath& path) const {
    if (!m_mesh) {
        path.Clear();
        return false;
    }
    return m_mesh->CalculatePath(from, to, path);
}

NavAgent* Navigation::CreateAgent(Vec3 position, const NavAgentSettings& settings) {
    if (m_agents.size() >= static_cast<size_t>(m_capacity)) Reserve(m_capacity * 2);
    m_agents.push_back(std::unique_ptr<NavAgent>(new NavAgent(this, position, settings)));
    NavAgent* agent = m_agents.back().get();
    agent->Join();
    return agent;
}

void Navigation::Reserve(int agents) {
    if (agents <= m_capacity) return;
    m_capacity = agents;
    if (!m_impl->crowd) return;
    for (auto& agent : m_agents) agent->m_index = -1;
    RebuildCrowd();
}

void Navigation::DestroyAgent(NavAgent* agent) {
    const auto it = std::find_if(m_agents.begin(), m_agents.end(), [agent](const auto& a) { return a.get() == agent; });
    if (it == m_agents.end()) return;
    agent->Leave();
    m_agents.erase(it);
}

int Navigation::Advance(double gameSeconds) {
    if (!(gameSeconds > 0)) return 0;
    m_owed += gameSeconds;
    int steps = 0;
    // The same tolerance as the physics steps: frame lengths summed fall a hair short.
    while (m_owed + 1e-9 >= m_stepSeconds && steps < kMaxStepsPerFrame) {
        Update(static_cast<float>(m_stepSeconds));
        m_owed -= m_stepSeconds;
        ++steps;
        ++m_stepsTaken;
    }
    if (steps == kMaxStepsPerFrame) m_owed = 0;
    return steps;
}

float Navigation::StepFraction() const { return static_cast<float>(std::clamp(m_owed / m_stepSeconds, 0.0, 1.0)); }

void Navigation::SetStepSeconds(double seconds) {
    m_stepSeconds = std::max(1e-3, seconds);
    m_owed = 0;
}

void Navigation::Update(float dt) {
    // Index loops: a hook may add agents (never remove them) while we walk.
    for (size_t i = 0; i < m_agents.size(); ++i) {
        if (NavAgentSync* sync = m_agents[i]->m_sync) sync->BeforeNavStep(*m_agents[i]);
        m_agents[i]->Steer();
    }
    if (dt > 0 && m_impl->crowd) m_impl->crowd->update(dt, nullptr);
    for (size_t i = 0; i < m_agents.size(); ++i) {
        NavAgent& agent = *m_agents[i];
        if (agent.m_index >= 0) agent.m_position = FromDt(m_impl->crowd->getAgent(agent.m_index)->npos);
        if (agent.m_sync) agent.m_sync->AfterNavStep(agent, dt);
    }
}

}  // namespace wm

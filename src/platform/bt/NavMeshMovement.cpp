/*
 * Drives the object's NavMeshAgent for the length of a task. Usable stands in front of the agent
 * calls and fills m_agent through Agent(), so code after a successful check dereferences m_agent
 * directly. OnStart sets the speed and releases the agent, SetDestination gives it a goal,
 * HasArrived is there to be polled, and OnEnd stops it if stopOnTaskEnd is set.
 */
#include "platform/bt/NavMeshMovement.h"

#include "platform/bt/BehaviorTree.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace wm {

void NavMeshMovement::OnAwake() { Agent(); }

NavMeshAgent* NavMeshMovement::Agent() const {
    if (!m_agent) {
        const GameObject* obj = gameObject();
        if (obj) m_agent.Set(obj->GetComponent<NavMeshAgent>());
    }
    return m_agent.Get();
}

bool NavMeshMovement::Usable() const {
    // An agent that is present but disabled gives false without a log line; the warning is for a
    // missing one.
    if (NavMeshAgent* agent = Agent()) return agent->IsActiveAndEnabled();
    if (!m_warned) {
        m_warned = true;
        const GameObject* obj = gameObject();
        Log::Warning("BehaviorTree " + (obj ? obj->Name() : std::string("?")) + ": " + DisplayName() +
                     " needs a NavMeshAgent on the object; it does not move");
    }
    return false;
}

void NavMeshMovement::OnStart() {
    if (!Usable()) return;
    const float s = speed.Get();
    if (s > 0) m_agent->SetSpeed(s);
    m_agent->SetStopped(false);
}

void NavMeshMovement::OnEnd() {
    if (stopOnTaskEnd.Get()) Stop();
}

void NavMeshMovement::OnReset() {
    speed.ResetTo(0.0f);
    arriveDistance.ResetTo(0.2f);
    stopOnTaskEnd.ResetTo(true);
}

bool NavMeshMovement::SetDestination(Vec3 destination) {
    if (!Usable()) return false;
    m_agent->SetStopped(false);
    return m_agent->SetDestination(destination);
}

void NavMeshMovement::Stop() {
    // Reads the stored reference instead of calling Usable, so stopping neither looks up an agent
    // nor logs.
    NavMeshAgent* agent = m_agent.Get();
    if (agent && agent->IsActiveAndEnabled()) agent->SetStopped(true);
}

bool NavMeshMovement::HasPath() const { return Usable() && m_agent->HasPath(); }

bool NavMeshMovement::HasArrived() const {
    // While a path is still being planned, the remaining distance may not describe the new
    // destination yet.
    if (!Usable() || m_agent->PathPending()) return false;
    return m_agent->RemainingDistance() <= arriveDistance.Get();
}

Vec3 NavMeshMovement::Velocity() const { return Usable() ? m_agent->Velocity() : Vec3::Zero(); }

bool NavMeshMovement::SamplePosition(Vec3 position, float range, Vec3* out) const {
    Vec3 hit;
    if (!Navigation::Main().SamplePosition(position, range, &hit)) return false;
    if (out) *out = hit;
    return true;
}

}  // namespace wm

#include "app/AutoPilot.h"

#include "ui/GUIManager.h"
#include "ui/roulette/SkillSelectUI.h"
#include "ui/roulette/UI_SkillCell.h"
#include "ui/roulette/UI_SkillSelectPanel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Layers.h"
#include "core/SceneData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"
#include "world/JoyStick.h"

namespace wm {

namespace {

constexpr int kDirections = 24;
// The car moves along its heading at full stick; a stick exactly on an axis would not turn it.
constexpr float kAxisNudge = 1e-3f;
constexpr float kStuckCheckSeconds = 1.0f;
constexpr float kStuckDistance = 1.5f;
constexpr float kEscapeSeconds = 0.8f;
// Walls, wrecks and buildings, and the solid item boxes.
constexpr uint32_t kObstacles = Layers::Mask(Layers::Map) | Layers::Mask(Layers::Item);

Vec3 RotateY(Vec3 v, float degrees) {
    const float r = degrees * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, 0, -v.x * s + v.z * c};
}

// The directions tried, fixed for the life of the process: no sine or cosine per frame.
const std::array<Vec3, kDirections>& Directions() {
    static const std::array<Vec3, kDirections> dirs = [] {
        std::array<Vec3, kDirections> d;
        for (int i = 0; i < kDirections; ++i)
            d[static_cast<size_t>(i)] = RotateY(Vec3(0, 0, 1), 360.0f * static_cast<float>(i) / kDirections);
        return d;
    }();
    return dirs;
}

Vec3 StickOf(Vec3 dir) {
    Vec3 v(dir.x, dir.z, 0);
    if (v.x == 0) v.x = kAxisNudge;
    if (v.y == 0) v.y = kAxisNudge;
    return v.Normalized();
}

}  // namespace

void AutoPilot::Awake() {
    const SceneData& data = SceneData::Get("RunAutoPilot");
    threatRadius = data.Float("AutoPilot", "threatRadius", threatRadius);
    orbitRadius = std::max(data.Float("AutoPilot", "orbitRadius", orbitRadius), 1.0f);
    lookAhead = std::max(data.Float("AutoPilot", "lookAhead", lookAhead), 0.5f);
}

void AutoPilot::OnDisable() { JoyStick::ResetShared(); }

void AutoPilot::GatherZombies(Vec3 pos) {
    m_zombies.clear();
    m_near.clear();
    if (!enemySpawner) return;
    for (EnemyController* e : enemySpawner->ActiveList()) {
        if (e->IsDead()) continue;
        const Vec3 at = e->transform().Position();
        m_zombies.push_back({e, at, e->IsBoss()});
        const Vec3 to = (at - pos).Flat();
        const float d = to.Length();
        if (d < lookAhead && d >= 1e-3f) m_near.push_back({to * (1 / d), 1 - d / lookAhead});
    }
}

EnemyController* AutoPilot::PickTarget(Vec3 pos) const {
    if (!enemySpawner) return nullptr;
    EnemyController* boss = enemySpawner->CurBoss();
    if (boss && !boss->IsDead() && boss->gameObject()->ActiveInHierarchy()) return boss;
    EnemyController* best = nullptr;
    float bestSqr = 0;
    for (const Zombie& z : m_zombies) {
        const float d = (z.position - pos).Flat().SqrLength();
        if (!best || d < bestSqr) best = z.enemy, bestSqr = d;
    }
    return best;
}

// 0 for a free way, rising to 1 as a wall or item box ahead gets closer.
float AutoPilot::Blocked(Vec3 pos, Vec3 dir) const {
    ColliderHit hit;
    if (!Physics::Raycast(pos + Vec3(0, 1, 0), dir, lookAhead, kObstacles, &hit)) return 0;
    return 1 - hit.distance / lookAhead;
}

bool AutoPilot::AnyObstacleWithinReach(Vec3 pos) const {
    // A ray can only meet what lies within its length of the car; most of a lap is open ground.
    Physics::OverlapSphere(pos + Vec3(0, 1, 0), lookAhead * 1.01f, {}, kObstacles);
    return Physics::LastQueryTotal() > 0;
}

void AutoPilot::UpdateStuck(Vec3 pos) {
    m_escapeTimer -= Time::DeltaTime();
    m_checkTimer += Time::DeltaTime();
    if (m_checkTimer < kStuckCheckSeconds) return;
    // Barely moved for a second with the stick pushed: back off at an angle for a moment.
    if ((pos - m_lastCheckPos).Flat().Length() < kStuckDistance && m_escapeTimer <= 0) {
        m_escapeTimer = kEscapeSeconds;
        m_escapeTurn = -m_escapeTurn;
    }
    m_checkTimer = 0;
    m_lastCheckPos = pos;
}

float AutoPilot::NearPenalised(float score, Vec3 dir) const {
    for (const Near& n : m_near) score -= std::max(0.0f, Vec3::Dot(dir, n.unit)) * n.closeness * 3.0f;
    return score;
}

Vec3 AutoPilot::ChooseHeading(Vec3 pos) {
    const Vec3 flat = pos.Flat();
    const float dist = flat.Length();
    const Vec3 out = dist > 0.5f ? flat * (1 / dist) : Vec3(1, 0, 0);
    // Laps round the centre (counter-clockwise seen from above), drawn back to the lap's radius.
    Vec3 desired = Vec3(-out.z, 0, out.x) + out * ((orbitRadius - dist) / orbitRadius * 1.5f);

    // Zombies close by push harder the nearer they are.
    for (const Zombie& z : m_zombies) {
        const Vec3 away = (pos - z.position).Flat();
        const float d = away.Length();
        if (d >= threatRadius || d < 1e-3f) continue;
        const float weight = (1 - d / threatRadius) * (z.boss ? 5.0f : 2.5f);
        desired += away * (weight / d);
    }
    desired = desired.SqrLength() > 1e-6f ? desired.Normalized() : m_heading;

    struct Candidate {
        int index;
        Vec3 dir;
        float lean;     // towards where it wants to go
        float ceiling;  // the score with a free way ahead
    };
    std::array<Candidate, kDirections> candidates;
    const std::array<Vec3, kDirections>& dirs = Directions();
    for (int i = 0; i < kDirections; ++i) {
        const Vec3 dir = dirs[static_cast<size_t>(i)];
        const float lean = Vec3::Dot(dir, desired) + 0.25f * Vec3::Dot(dir, m_heading);
        candidates[static_cast<size_t>(i)] = {i, dir, lean, NearPenalised(lean, dir)};
    }
    // A ray only lowers a score: cast best-first, and stop once no direction left could
    // beat the best found. The choice is the one every ray would give (ties: lowest index).
    const bool obstacles = AnyObstacleWithinReach(pos);
    if (obstacles) {
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.ceiling != b.ceiling ? a.ceiling > b.ceiling : a.index < b.index;
        });
    }
    Vec3 best = m_heading;
    float bestScore = -1e9f;
    int bestIndex = kDirections;
    for (const Candidate& c : candidates) {
        if (obstacles && c.ceiling < bestScore) break;
        const float score = obstacles ? NearPenalised(c.lean - 3 * Blocked(pos, c.dir), c.dir) : c.ceiling;
        if (score > bestScore || (score == bestScore && c.index < bestIndex)) {
            bestScore = score;
            bestIndex = c.index;
            best = c.dir;
        }
    }
    if (m_escapeTimer > 0) best = RotateY(best, m_escapeTurn);
    return best;
}

bool AutoPilot::AnswerSkillChoice() {
    if (!GUIManager::IsGUIOn(SkillSelectUI::kName)) return false;
    const auto* screen = dynamic_cast<const SkillSelectUI*>(GUIManager::Find(SkillSelectUI::kName));
    UI_SkillSelectPanel* panel = screen ? screen->skillSelectPanel : nullptr;
    if (!panel || panel->cellList.empty() || !panel->cellList.front()) return false;
    panel->SelectSkillCallback(panel->cellList.front()->skillInfo);
    panel->SkillSelectButton();
    return true;
}

void AutoPilot::Update() {
    if (AnswerSkillChoice()) return;
    const Car* car = carController ? carController->CurCar() : nullptr;
    if (!car || car->isdead) {
        JoyStick::ResetShared();
        m_target = nullptr;
        return;
    }
    const Vec3 pos = car->transform().Position();
    UpdateStuck(pos);
    GatherZombies(pos);
    m_heading = ChooseHeading(pos);
    JoyStick::joyVec = StickOf(m_heading);
    JoyStick::isMoveTouch = true;

    m_target = PickTarget(pos);
    const Vec3 aim = m_target ? (m_target->transform().Position() - pos).Flat() : m_heading;
    JoyStick::shootVec = StickOf(aim.SqrLength() > 1e-6f ? aim.Normalized() : m_heading);
    JoyStick::isShootTouch = true;
}

}  // namespace wm

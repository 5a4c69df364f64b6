// Contact gathering and the world's overlap and ray queries.

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/StaticGrid.h"

namespace wm {
namespace {

// Runs a function on every fixture whose fat box meets the query box.
template <typename Fn>
class FixtureVisitor : public b2QueryCallback {
public:
    explicit FixtureVisitor(Fn& fn) : m_fn(fn) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (PhysicsCollider* c = ColliderOf(fixture)) m_fn(c);
        return true;
    }

private:
    Fn& m_fn;
};

// The same for the tree of triggers, whose leaves carry their colliders.
template <typename Fn>
class TriggerVisitor {
public:
    TriggerVisitor(const b2DynamicTree& tree, Fn& fn) : m_tree(tree), m_fn(fn) {}
    bool QueryCallback(int32 proxyId) {
        m_fn(static_cast<PhysicsCollider*>(m_tree.GetUserData(proxyId)));
        return true;
    }

private:
    const b2DynamicTree& m_tree;
    Fn& m_fn;
};

b2Transform SweepStart(const b2Transform& now, const Vec2& from) {
    b2Transform xf = now;
    xf.p.Set(from.x, from.y);
    return xf;
}

bool SameBox(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y && a.upperBound.x == b.upperBound.x &&
           a.upperBound.y == b.upperBound.y;
}

// A mask this thin is cheaper to test collider by collider than to walk the tree for.
constexpr size_t kFewCandidates = 24;

// Past this many moving solids the solver's tree is walked for them all instead.
constexpr size_t kFewMovingSolids = 16;

}  // namespace

template <typename Fn>
void PhysicsWorld::VisitSolids(const b2AABB& box, Fn& fn) {
    IndexSolids();
    if (m_movingSolids.size() > kFewMovingSolids) {
        FixtureVisitor<Fn> solids(fn);
        m_world->QueryAABB(&solids, box);
        return;
    }
    // The tree's own test on the same boxes: the same colliders come out, in another order.
    m_staticGrid->Visit(box, fn);
    const b2BroadPhase& broadPhase = m_world->GetContactManager().m_broadPhase;
    for (PhysicsCollider* c : m_movingSolids) {
        if (b2TestOverlap(broadPhase.GetFatAABB(ProxyOf(*c->m_fixture)), box)) fn(c);
    }
}

template <typename Fn>
void PhysicsWorld::VisitBox(const b2AABB& box, uint32_t triggerLayers, Fn fn, bool withSolids) {
    if (withSolids) VisitSolids(box, fn);
    for (uint32_t bits = triggerLayers & m_triggerLayers; bits; bits &= bits - 1) {
        const b2DynamicTree& tree = *m_triggerTrees[std::countr_zero(bits)];
        TriggerVisitor<Fn> triggers(tree, fn);
        tree.Query(&triggers, box);
    }
}

template <typename Fn>
void PhysicsWorld::VisitCandidates(const b2AABB& box, uint32_t layerMask, Fn fn) {
    // Either way every candidate gets the same exact test, and the results are sorted.
    size_t few = 0;
    for (uint32_t bits = layerMask; bits && few <= kFewCandidates; bits &= bits - 1) {
        few += m_layerMembers[std::countr_zero(bits)].size();
    }
    if (few > kFewCandidates) {
        VisitBox(box, layerMask, fn);
        return;
    }
    for (uint32_t bits = layerMask; bits; bits &= bits - 1) {
        for (PhysicsCollider* c : m_layerMembers[std::countr_zero(bits)]) fn(c);
    }
}

bool PhysicsWorld::TriggerTouches(const PhysicsCollider& trigger, const PhysicsCollider& other) const {
    const b2Shape* shapeT = trigger.PlaneShape();
    const b2Shape* shapeO = other.PlaneShape();
    const b2Transform& xfT = trigger.m_body->m_body->GetTransform();
    const b2Transform& xfO = other.m_body->m_body->GetTransform();
    // The overlap test of b2TestOverlap, keeping the distance for the sweep below.
    b2DistanceInput gap;
    gap.proxyA.Set(shapeT, 0);
    gap.proxyB.Set(shapeO, 0);
    gap.transformA = xfT;
    gap.transformB = xfO;
    gap.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput apart;
    b2Distance(&apart, &cache, &gap);
    if (apart.distance < 10.0f * b2_epsilon) return true;
    // Not touching now: did the trigger cross the other during the step? Cast the trigger
    // along its motion relative to the other, both from where they started.
    const b2Transform xfT0 = SweepStart(xfT, trigger.m_body->m_sweepFrom);
    const b2Transform xfO0 = SweepStart(xfO, other.m_body->m_sweepFrom);
    const b2Vec2 travel = (xfT.p - xfT0.p) - (xfO.p - xfO0.p);
    if (travel.LengthSquared() < 1e-10f) return false;
    // Farther apart than the step's relative travel: no point of the sweep can touch.
    const float reach = travel.Length() + 2 * b2_linearSlop;
    if (apart.distance > reach) return false;
    b2ShapeCastInput input;
    input.proxyA.Set(shapeO, 0);
    input.proxyB.Set(shapeT, 0);
    input.transformA = xfO0;
    input.transformB = xfT0;
    input.translationB = travel;
    b2ShapeCastOutput output;
    return b2ShapeCast(&output, &input) && output.lambda <= 1.0f;
}

void PhysicsWorld::GatherPairs() {
    m_scratchPairs.clear();
    m_scratchSolid.clear();
    for (b2Contact* contact = m_world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        PhysicsCollider* a = ColliderOf(contact->GetFixtureA());
        PhysicsCollider* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a->IsTrigger() || b->IsTrigger() || !CanTouch(a, b)) continue;
        m_scratchSolid.push_back(MakePair(a, b));
    }
    GatherTriggerPairs();
}

b2AABB PhysicsWorld::SweptBox(const PhysicsCollider& c) {
    const b2Shape* shape = c.PlaneShape();
    const b2Transform& xf = c.m_body->m_body->GetTransform();
    b2AABB box;
    shape->ComputeAABB(&box, xf, 0);
    const Vec2 from = c.m_body->m_sweepFrom;
    if (from.x != xf.p.x || from.y != xf.p.y) {
        b2AABB start;
        shape->ComputeAABB(&start, SweepStart(xf, from), 0);
        box.Combine(start);
    }
    return box;
}

uint32_t PhysicsWorld::ChoosePassiveLayers() {
    // A layer that ignores itself and has many triggers (a packed horde) would make each
    // of them walk its own crowd for nothing; its pairs are found from the other side
    // instead: by the triggers of the layers it meets, and by the solid colliders it meets.
    // The choice stands while no collider comes, goes or changes layer, kind or activity.
    if (m_passiveActivity == m_activity) return m_passive;
    m_passiveActivity = m_activity;
    m_passive = PassiveLayers(m_activeCount[1], m_activeCount[0]);
    return m_passive;
}

uint32_t PhysicsWorld::PassiveLayers(const int* triggers, const int* solids) const {
    uint32_t passive = 0;
    for (;;) {
        int best = -1;
        for (int layer = 0; layer < kPhysicsLayerCount; ++layer) {
            const uint32_t meets = m_layerMatrix[layer];
            if (passive & LayerBit(layer) || meets & LayerBit(layer) || meets & passive) continue;
            int querying = 0;
            for (int other = 0; other < kPhysicsLayerCount; ++other) {
                if (meets & LayerBit(other)) querying += solids[other];
            }
            if (triggers[layer] <= querying) continue;
            if (best < 0 || triggers[layer] > triggers[best]) best = layer;
        }
        if (best < 0) return passive;
        passive |= LayerBit(best);
    }
}

void PhysicsWorld::GatherTriggerPairs() {
    // Which side searches changes only the cost: every pair is tested the same way and
    // the step's list is sorted and made unique before it is compared with the last.
    const uint32_t passive = ChoosePassiveLayers();
    bool searched = false;
    int searchedLayer = 0;
    b2AABB searchedBox;  // b2Vec2 leaves itself unset
    searchedBox.lowerBound.SetZero();
    searchedBox.upperBound.SetZero();
    for (PhysicsCollider* trigger : m_triggers) {
        // A trigger off every layer meets nothing.
        if (!trigger->IsActive() || !LayerBit(trigger->Layer()) || (passive & LayerBit(trigger->Layer()))) continue;
        const b2AABB box = SweptBox(*trigger);
        // The box and the layer decide what a search meets: the second of a matching pair of
        // triggers (a zombie's) takes the first one's candidates instead of walking again.
        if (!searched || trigger->Layer() != searchedLayer || !SameBox(box, searchedBox)) {
            m_candidates.clear();
            VisitBox(box, m_layerMatrix[trigger->Layer()], [&](PhysicsCollider* other) { m_candidates.push_back(other); });
            searched = true;
            searchedLayer = trigger->Layer();
            searchedBox = box;
        }
        for (PhysicsCollider* other : m_candidates) {
            // Two triggers are paired once, by the lower id (a passive one never searches):
            // the other's fat box holds its own sweep, so this search meets it whenever the
            // two sweeps meet. Either sweep touching counts.
            const bool both = other->IsTrigger();
            if (both && other->Id() < trigger->Id() && !(passive & LayerBit(other->Layer()))) continue;
            // The layers first: in a packed horde most neighbours are of a layer it ignores.
            if (!LayersInteract(trigger->Layer(), other->Layer())) continue;
            if (!CanTouch(trigger, other) || !HeightsOverlap(*trigger, *other)) continue;
            if (!TriggerTouches(*trigger, *other) && !(both && TriggerTouches(*other, *trigger))) continue;
            m_scratchPairs.push_back(MakePair(trigger, other));
        }
    }
    if (!passive) return;
    // The passive triggers against solid colliders, searched from the solid's side.
    m_solidScratch.clear();
    for (PhysicsBody* body : m_enabledBodies) {
        for (PhysicsCollider* c : body->m_colliders) {
            if (!c->IsTrigger() && c->IsActive() && LayerBit(c->Layer())) m_solidScratch.push_back(c);
        }
    }
    for (PhysicsCollider* solid : m_solidScratch) {
        if (!(m_layerMatrix[solid->Layer()] & passive)) continue;
        // Only triggers are wanted here: the solver's own tree is left out of the search.
        VisitBox(SweptBox(*solid), passive & m_layerMatrix[solid->Layer()], [&](PhysicsCollider* other) {
            if (!other->IsTrigger() || !(passive & LayerBit(other->Layer()))) return;
            if (!LayersInteract(other->Layer(), solid->Layer())) return;
            if (!CanTouch(other, solid) || !HeightsOverlap(*other, *solid)) return;
            if (!TriggerTouches(*other, *solid)) return;
            m_scratchPairs.push_back(MakePair(other, solid));
        }, false);
    }
}

int PhysicsWorld::FinishQuery(PhysicsCollider** buffer, int capacity) {
    std::sort(m_queryScratch.begin(), m_queryScratch.end(), [](const PhysicsCollider* x, const PhysicsCollider* y) {
        const uint64_t kx = x->Body()->OrderKey();
        const uint64_t ky = y->Body()->OrderKey();
        if (kx != ky) return kx < ky;
        return x->Id() < y->Id();
    });
    const int total = static_cast<int>(m_queryScratch.size());
    const int stored = buffer ? std::clamp(total, 0, std::max(capacity, 0)) : 0;
    std::copy_n(m_queryScratch.begin(), stored, buffer);
    m_lastQueryTotal = total;
    m_lastQueryTruncated = total > stored;
    m_queryScratch.clear();
    return stored;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, PhysicsCollider** buffer,
                                int capacity) {
    radius = std::max(radius, 0.0f);
    m_queryScratch.clear();
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.z - radius);
    box.upperBound.Set(center.x + radius, center.z + radius);
    b2Transform at;
    at.Set(ToPlane(center), 0);
    VisitCandidates(box, layerMask, [&](PhysicsCollider* c) {
        if (!(layerMask & LayerBit(c->Layer())) || !c->IsActive()) return;
        // The sphere's slice at the prism's nearest height is the circle that must meet it.
        const float dy = std::max({0.0f, c->WorldBottom() - center.y, center.y - c->WorldTop()});
        if (dy > radius) return;
        b2CircleShape slice;
        slice.m_radius = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        if (!b2TestOverlap(&slice, 0, c->PlaneShape(), 0, at, c->m_body->m_body->GetTransform())) return;
        m_queryScratch.push_back(c);
    });
    return FinishQuery(buffer, capacity);
}

int PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, float yaw, uint32_t layerMask,
                             PhysicsCollider** buffer, int capacity) {
    m_queryScratch.clear();
    b2PolygonShape shape;
    shape.SetAsBox(std::max(halfExtents.x, 0.001f), std::max(halfExtents.z, 0.001f));
    b2Transform at;
    at.Set(ToPlane(center), YawToAngle(yaw));
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    const float bottom = center.y - std::fabs(halfExtents.y);
    const float top = center.y + std::fabs(halfExtents.y);
    VisitCandidates(box, layerMask, [&](PhysicsCollider* c) {
        if (!(layerMask & LayerBit(c->Layer())) || !c->IsActive()) return;
        if (c->WorldBottom() > top || bottom > c->WorldTop()) return;
        if (!b2TestOverlap(&shape, 0, c->PlaneShape(), 0, at, c->m_body->m_body->GetTransform())) return;
        m_queryScratch.push_back(c);
    });
    return FinishQuery(buffer, capacity);
}

namespace {

class NearestRay : public b2RayCastCallback {
public:
    NearestRay(uint32_t mask, float height, bool hitTriggers) : m_mask(mask), m_height(height), m_hitTriggers(hitTriggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return Report(ColliderOf(fixture), point, normal, fraction);
    }
    // The tree of triggers hands over a leaf: its shape is cast here, as the solver casts a fixture's.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* c = static_cast<PhysicsCollider*>(m_tree->GetUserData(proxyId));
        b2RayCastOutput out;
        if (!castShape(*c, input, &out)) return input.maxFraction;
        const b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
        return Report(c, point, out.normal, out.fraction);
    }
    const b2DynamicTree* m_tree = nullptr;
    bool (*castShape)(const PhysicsCollider&, const b2RayCastInput&, b2RayCastOutput*) = nullptr;
    float Report(PhysicsCollider* c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        if (!c || !c->IsActive() || !(m_mask & LayerBit(c->Layer()))) return -1;
        if (c->IsTrigger() && !m_hitTriggers) return -1;
        if (m_height < c->WorldBottom() || m_height > c->WorldTop()) return -1;
        if (!best || fraction < bestFraction || (fraction == bestFraction && c->Id() < best->Id())) {
            best = c;
            bestFraction = fraction;
            bestPoint = point;
            bestNormal = normal;
        }
        return fraction;
    }
    PhysicsCollider* best = nullptr;
    float bestFraction = 1;
    b2Vec2 bestPoint{};
    b2Vec2 bestNormal{};

private:
    uint32_t m_mask;
    float m_height;
    bool m_hitTriggers;
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                           bool hitTriggers) {
    const Vec2 flat = Vec2{direction.x, direction.z}.Normalized();
    if (maxDistance <= 0 || flat.SqrLength() < kEpsilon) return false;
    const b2Vec2 p1 = ToPlane(origin);
    const b2Vec2 p2 = p1 + maxDistance * ToPlane(flat);
    NearestRay ray(layerMask, origin.y, hitTriggers);
    m_world->RayCast(&ray, p1, p2);
    if (hitTriggers) {
        // From where the solids left off: only a nearer (or as near) trigger can win.
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p2;
        ray.castShape = [](const PhysicsCollider& c, const b2RayCastInput& in, b2RayCastOutput* out) {
            return c.PlaneShape()->RayCast(out, in, c.m_body->m_body->GetTransform(), 0);
        };
        for (uint32_t bits = layerMask & m_triggerLayers; bits; bits &= bits - 1) {
            input.maxFraction = ray.best ? ray.bestFraction : 1.0f;
            ray.m_tree = m_triggerTrees[std::countr_zero(bits)].get();
            ray.m_tree->RayCast(&ray, input);
        }
    }
    if (!ray.best) return false;
    if (hit) {
        hit->collider = ray.best;
        hit->point = {ray.bestPoint.x, origin.y, ray.bestPoint.y};
        hit->normal = {ray.bestNormal.x, 0, ray.bestNormal.y};
        hit->distance = ray.bestFraction * maxDistance;
    }
    return true;
}

}  // namespace wm

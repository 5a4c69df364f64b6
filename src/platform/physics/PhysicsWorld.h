#pragma once
// The rigid-body world: owns bodies and colliders, runs fixed steps on the ground plane,
// reports contacts after each step and answers overlap and ray queries.
//
// One step:
//   1. Every body applies its pending moves, forces and constraints.
//   2. The plane solver advances by the fixed step (dynamic bodies against walls are
//      continuous; SetContinuous adds it against other moving bodies).
//   3. Heights advance: airborne dynamic bodies fall with gravity and land on height 0.
//   4. Contacts are gathered. Triggers test their shape swept along the step's motion
//      (relative to the other body), so a fast sensor cannot jump over a thin wall;
//      solid contacts come from the solver. Two colliders only touch when their height
//      ranges overlap, and never when both bodies are static or share a body.
//   5. Events go to the listener: all exits, then all enters, each sorted by
//      (lower collider id, higher id). Trigger and collision pairs are tracked apart.
// Disabling or destroying a collider (or its body) ends its contacts at once: the exits
// are sent from inside that call, so no stay-set keeps a dead pair. Enabling one inside
// a trigger gives its enter at the next step. Objects destroyed while events are being
// sent stay readable (IsDestroyed) until the dispatch ends; events that involve them and
// were not yet sent are dropped.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCollider.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;
class b2World;
class b2DynamicTree;
struct b2AABB;
struct b2Vec2;

namespace wm {

class PhysicsSolverHooks;
class StaticGrid;

class PhysicsWorld {
public:
    explicit PhysicsWorld(float fixedStep = 0.02f);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    float FixedStep() const { return m_fixedStep; }
    void SetFixedStep(float seconds);
    // Vertical acceleration of airborne bodies (negative is down).
    float Gravity() const { return m_gravity; }
    void SetGravity(float g) { m_gravity = g; }

    PhysicsBody* CreateBody(BodyType type, Vec3 position = {}, float yaw = 0);
    // Its colliders go with it.
    void DestroyBody(PhysicsBody* body);
    PhysicsCollider* CreateCollider(PhysicsBody* body, const ColliderDef& def);
    void DestroyCollider(PhysicsCollider* collider);
    size_t BodyCount() const { return m_bodies.size(); }
    // A world with no bodies left starts over as if new (solver, broad phase, ids), so a
    // run repeats exactly whatever ran in the process before it; false while bodies remain.
    bool RestartIfEmpty();

    // Simulate then DispatchEvents; split so that scene glue can copy poses back in between.
    void Step();
    void Simulate();
    void DispatchEvents();
    void SetContactListener(PhysicsContactListener* listener) { m_listener = listener; }

    // Layer pairs that neither collide nor trigger. Symmetric; all pairs interact by default.
    void SetLayerCollision(int layerA, int layerB, bool interact);
    bool LayersInteract(int layerA, int layerB) const;

    // Colliders on `layerMask` touching the sphere (3D: the collider's height range counts),
    // triggers included, sorted by (body OrderKey, collider id), at most `capacity` stored.
    // Returns the number stored; LastQueryTotal tells how many matched in all.
    int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, PhysicsCollider** buffer, int capacity);
    // An upright box: `halfExtents` (x, y, z) around `center`, turned by `yaw` degrees.
    int OverlapBox(Vec3 center, Vec3 halfExtents, float yaw, uint32_t layerMask, PhysicsCollider** buffer,
                   int capacity);
    int LastQueryTotal() const { return m_lastQueryTotal; }
    bool LastQueryTruncated() const { return m_lastQueryTruncated; }
    // Nearest collider along a ray on the plane at the origin's height (the direction's y is
    // ignored); only colliders whose height range holds that height are hit.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                 bool hitTriggers = false);

private:
    // A new solver world with our hooks, its pair-look body and empty trigger trees.
    void FreshSolver();
    friend class PhysicsBody;
    friend class PhysicsCollider;
    friend class PhysicsSolverHooks;

    // A touching pair, lower id first. Ids are compared, never the colliders: a pair ended
    // between steps may name a collider that is gone by the next one.
    struct Pair {
        PhysicsCollider* a;
        PhysicsCollider* b;
        uint32_t aId;
        uint32_t bId;
        bool ended = false;  // its exit was sent (or its enter dropped) since the step found it
        int32_t enterEvent = -1;  // its enter waiting in m_events
    };
    struct PendingEvent {
        ContactEvent event;
        bool cancelled;
        int8_t kind;  // 0 trigger, 1 solid: which pair list `pair` indexes
        int32_t pair;  // -1 for exits
    };

    // A solid gets a fixture in the solver, a trigger a shape and a place in the tree of triggers.
    void BuildFixture(PhysicsCollider* collider);
    void DropFixture(PhysicsCollider* collider);
    // Brings the body's triggers' boxes in the tree of triggers to where the body is now;
    // `travel` is its latest motion, which the tree widens the boxes along.
    void PlaceTriggers(PhysicsBody& body, const b2Vec2& travel);
    // Every solid collider whose box meets `box` (unless `withSolids` is false), and the
    // triggers of `triggerLayers` whose box does.
    template <typename Fn>
    void VisitBox(const b2AABB& box, uint32_t triggerLayers, Fn fn, bool withSolids = true);
    // The solid colliders whose box in the solver's broad phase meets `box`, as its own
    // search would find them: the static ones from the grid, the few others one by one.
    template <typename Fn>
    void VisitSolids(const b2AABB& box, Fn& fn);
    // The body's solids came, went, or changed where the broad phase holds them in a way
    // the grid must learn (a static one moved, a body switched on or off or changed type).
    void NoteSolids(const PhysicsBody& body);
    void IndexSolids();
    // A body kept a turn back from the solver (see PhysicsBody::TurnUnseen).
    void NoteHeldTurn() { m_heldTurns = true; }
    // The tree of triggers a collider's layer keeps (out-of-range layers share the last one).
    static int TreeOf(int layer) { return LayerBit(layer) ? layer : kPhysicsLayerCount; }
    void InsertProxy(PhysicsCollider* collider, const b2AABB& box);
    void RemoveProxy(PhysicsCollider* collider);
    // A trigger that changes layers moves to that layer's tree.
    void ChangeTree(PhysicsCollider* collider);
    bool TriggerTouches(const PhysicsCollider& trigger, const PhysicsCollider& other) const;
    // Solid pairs from the solver's contact list, then the triggers' own sweeps.
    void GatherPairs();
    void GatherTriggerPairs();
    // Layers whose triggers do not search this step (a bit per layer).
    uint32_t ChoosePassiveLayers();
    uint32_t PassiveLayers(const int* triggers, const int* solids) const;
    // A collider came, went, or changed layer, kind or activity: it is counted again, and
    // an active trigger on a layer is listed among those that search.
    void NoteActivity(PhysicsCollider* collider);
    // The collider's box on the plane now, joined with its box at the step's start.
    static b2AABB SweptBox(const PhysicsCollider& c);
    void DiffPairs(int kind, std::vector<Pair>& previous, std::vector<Pair>& current, ContactEventType exitType,
                   ContactEventType enterType);
    static Pair MakePair(PhysicsCollider* x, PhysicsCollider* y);
    // Each collider's pairs of the last step, by index, so that ending them is not a search.
    void IndexPairs(int kind);
    // Ends every contact of the collider now (exits sent) and drops its queued events.
    void EndContactsOf(PhysicsCollider* collider);
    void JoinLayer(PhysicsCollider* collider);
    void LeaveLayer(PhysicsCollider* collider);
    // Runs fn on every collider that may meet `box` on `layerMask`: the few of a thin mask
    // straight from their layers' lists, otherwise those the broad phase finds.
    template <typename Fn>
    void VisitCandidates(const b2AABB& box, uint32_t layerMask, Fn fn);
    void FreeGraveyard();
    // Keeps m_enabledBodies in step with the body's Enabled().
    void BodyEnabledChanged(PhysicsBody* body);
    bool CanTouch(const PhysicsCollider* a, const PhysicsCollider* b) const;
    int FinishQuery(PhysicsCollider** buffer, int capacity);

    std::unique_ptr<b2World> m_world;
    // Triggers are found by the world's own searches: the solver's broad phase would pair
    // each moving one with all it passes, only to be told to drop every pair. A tree per
    // layer, so a search walks only the layers it can meet, not a packed horde it ignores.
    std::unique_ptr<b2DynamicTree> m_triggerTrees[kPhysicsLayerCount + 1];
    uint32_t m_treeSizes[kPhysicsLayerCount + 1] = {};
    uint32_t m_triggerLayers = 0;  // layers whose tree holds a trigger
    std::unique_ptr<PhysicsSolverHooks> m_hooks;
    std::unique_ptr<StaticGrid> m_staticGrid;
    // A turn handed to the solver makes it look for new pairs before its next step (pairs
    // of a refiltered solid wait for that); a turn kept back does the same through this
    // body of no shape, placed where it stands.
    b2Body* m_pairLook = nullptr;
    bool m_heldTurns = false;
    std::vector<PhysicsCollider*> m_movingSolids;  // solids of the enabled bodies that are not static
    uint64_t m_solidsRevision = 1;
    uint64_t m_indexedSolids = 0;  // the revision the grid and m_movingSolids were made at
    float m_fixedStep;
    float m_gravity = -9.81f;
    std::vector<PhysicsBody*> m_bodies;
    // The enabled ones, in the same order: the step visits only these (pools keep many off).
    std::vector<PhysicsBody*> m_enabledBodies;
    uint64_t m_nextBodySeq = 1;
    std::vector<PhysicsCollider*> m_triggers;  // the active ones on a layer, sorted by id
    std::vector<PhysicsCollider*> m_layerMembers[kPhysicsLayerCount];  // in no order
    uint32_t m_nextColliderId = 1;
    uint64_t m_nextBodyOrder = 1;
    uint32_t m_layerMatrix[kPhysicsLayerCount];
    PhysicsContactListener* m_listener = nullptr;

    std::vector<Pair> m_triggerPairs;
    // Per kind, every collider's pair indices back to back (see PhysicsCollider::PairSpan).
    std::vector<uint32_t> m_pairIndex[2];
    uint64_t m_indexStamp[2] = {0, 0};
    std::vector<Pair> m_solidPairs;
    std::vector<Pair> m_scratchPairs;
    std::vector<Pair> m_scratchSolid;
    std::vector<PendingEvent> m_events;
    std::vector<PhysicsCollider*> m_queryScratch;
    std::vector<PhysicsCollider*> m_solidScratch;  // the step's active solid colliders
    std::vector<PhysicsCollider*> m_candidates;  // what the last trigger search met
    // Active colliders per layer, solids (0) and triggers (1), and a number that changes with them.
    int m_activeCount[2][kPhysicsLayerCount] = {};
    uint64_t m_activity = 1;
    uint64_t m_passiveActivity = 0;
    uint32_t m_passive = 0;
    std::vector<PhysicsCollider*> m_deadColliders;
    std::vector<PhysicsBody*> m_deadBodies;
    size_t m_dispatchIndex = 0;
    bool m_dispatching = false;
    bool m_stepping = false;
    int m_lastQueryTotal = 0;
    bool m_lastQueryTruncated = false;
};

// Both are asked for every candidate of every trigger search: kept inline.
inline bool PhysicsWorld::LayersInteract(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kPhysicsLayerCount) return false;
    return (m_layerMatrix[layerA] & LayerBit(layerB)) != 0;
}

inline bool PhysicsWorld::CanTouch(const PhysicsCollider* a, const PhysicsCollider* b) const {
    if (a == b || a->m_body == b->m_body) return false;
    if (!a->IsActive() || !b->IsActive()) return false;
    if (a->m_body->m_type == BodyType::Static && b->m_body->m_type == BodyType::Static) return false;
    return LayersInteract(a->Layer(), b->Layer());
}

}  // namespace wm

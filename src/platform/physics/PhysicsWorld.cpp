/*
 * Owns the bodies and colliders, runs the fixed step and turns what touches into enter and exit
 * events. Simulate moves the bodies through Box2D, refits the triggers' trees, gathers the
 * touching pairs and compares them with the last step's; DispatchEvents then hands the queued
 * events to the listener. Solids are solver fixtures while triggers live in the world's own trees,
 * and two counters, m_activity and m_solidsRevision, tell when cached results are out of date.
 * What is destroyed while events wait goes to a graveyard that is emptied after the dispatch.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/StaticGrid.h"

// The solver's memory hook (Box2D leaves b2Alloc_Default to be replaced). Its step takes
// island and solver arrays from a fixed stack and, once a crowded arena outgrows that,
// from the heap on every step; here freed blocks wait in power-of-two lists for the next
// step instead, so a steady step allocates nothing.
namespace {

constexpr int kSolverClasses = 40;
// Sits in front of each block handed out. cls tells b2Free_Default, which gets no size, which list
// the block goes back to; next matters only while the block waits in a list.
struct SolverBlock {
    SolverBlock* next;
    int cls;
};
constexpr size_t kSolverHeader = 16;  // keeps the caller's memory 16-byte aligned
static_assert(sizeof(SolverBlock) <= kSolverHeader);

std::mutex g_solverMemoryLock;
SolverBlock* g_solverFree[kSolverClasses] = {};

}  // namespace

void* b2Alloc_Default(int32 size) {
    const size_t want = static_cast<size_t>(std::max<int32>(size, 1)) + kSolverHeader;
    // Rounds up to a power of two: 100 bytes make want 116, bit_width(115) is 7 and the block has
    // 128. A request of 112 still fits 128 because of the minus one; 113 moves on to 256.
    const int cls = static_cast<int>(std::bit_width(want - 1));
    SolverBlock* block = nullptr;
    if (cls < kSolverClasses) {
        std::lock_guard<std::mutex> lock(g_solverMemoryLock);
        block = g_solverFree[cls];
        if (block) g_solverFree[cls] = block->next;
    }
    if (!block) {
        block = static_cast<SolverBlock*>(std::malloc(cls < kSolverClasses ? size_t{1} << cls : want));
        if (!block) return nullptr;
    }
    block->cls = cls;
    return reinterpret_cast<char*>(block) + kSolverHeader;
}

void b2Free_Default(void* mem) {
    if (!mem) return;
    auto* block = reinterpret_cast<SolverBlock*>(static_cast<char*>(mem) - kSolverHeader);
    if (block->cls >= kSolverClasses) {
        std::free(block);
        return;
    }
    std::lock_guard<std::mutex> lock(g_solverMemoryLock);
    block->next = g_solverFree[block->cls];
    g_solverFree[block->cls] = block;
}

// No-op b2Timer (the library calls it through its PLT): its clock reads fed only a profile nothing reads.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

namespace wm {
namespace {

bool PairLess(uint32_t a1, uint32_t b1, uint32_t a2, uint32_t b2) {
    if (a1 != a2) return a1 < a2;
    return b1 < b2;
}

// Sort key for a step's events: exits go before enters, and triggers before collisions within
// each, so a listener has let go of the old contacts before it hears of new ones.
int EventPhase(ContactEventType type) {
    switch (type) {
        case ContactEventType::TriggerExit: return 0;
        case ContactEventType::CollisionExit: return 1;
        case ContactEventType::TriggerEnter: return 2;
        case ContactEventType::CollisionEnter: return 3;
    }
    return 0;
}

}  // namespace

// Box2D asks when it first pairs two fixtures and again after a Refilter, not on each step, so a
// change of layer, activity or matrix reaches an existing contact only if the fixture is
// refiltered.
bool PhysicsSolverHooks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Triggers have no fixture (the world finds their pairs itself); only solids get here.
    const PhysicsCollider* a = ColliderOf(fixtureA);
    const PhysicsCollider* b = ColliderOf(fixtureB);
    if (!a || !b || !a->IsActive() || !b->IsActive()) return false;
    return m_world.LayersInteract(a->Layer(), b->Layer());
}

// Box2D enables a contact again at its next update, so the heights are compared on each step in
// which the shapes touch on the plane. GatherPairs skips disabled contacts, so bodies passing
// above each other raise no collision events either.
void PhysicsSolverHooks::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    const PhysicsCollider* a = ColliderOf(contact->GetFixtureA());
    const PhysicsCollider* b = ColliderOf(contact->GetFixtureB());
    // A body flying over another (or over a low wall) passes above it.
    if (a && b && !HeightsOverlap(*a, *b)) contact->SetEnabled(false);
}

PhysicsWorld::PhysicsWorld(float fixedStep)
    : m_hooks(std::make_unique<PhysicsSolverHooks>(*this)),
      m_staticGrid(std::make_unique<StaticGrid>()),
      m_fixedStep(std::max(0.001f, fixedStep)) {
    FreshSolver();
    std::fill(std::begin(m_layerMatrix), std::end(m_layerMatrix), kAllLayers);
    m_triggerPairs.reserve(1024);
    m_enabledBodies.reserve(512);
    m_triggers.reserve(256);
    m_solidPairs.reserve(512);
    m_scratchPairs.reserve(1024);
    m_scratchSolid.reserve(512);
    m_events.reserve(256);
    m_queryScratch.reserve(256);
    m_solidScratch.reserve(256);
    m_candidates.reserve(512);
    for (auto& index : m_pairIndex) index.reserve(4096);
}

PhysicsWorld::~PhysicsWorld() {
    // The dead bodies are freed through m_world, so this must come before the solver goes. They
    // left m_bodies when they were destroyed, so the loop below does not delete them twice.
    FreeGraveyard();
    for (PhysicsBody* body : m_bodies) {
        for (PhysicsCollider* c : body->m_colliders) delete c;
        delete body;
    }
    m_bodies.clear();
    m_enabledBodies.clear();
    // The solver frees its own bodies and fixtures with it.
    m_world.reset();
}

// The hooks must exist before this runs. m_pairLook is a static body at the origin with no
// fixture; Simulate uses it to ask the solver for a search for new pairs.
void PhysicsWorld::FreshSolver() {
    m_world = std::make_unique<b2World>(b2Vec2(0, 0));
    m_world->SetContactFilter(m_hooks.get());
    m_world->SetContactListener(m_hooks.get());
    b2BodyDef still;
    m_pairLook = m_world->CreateBody(&still);
    for (auto& tree : m_triggerTrees) tree = std::make_unique<b2DynamicTree>();
}

// Returns false and changes nothing while a body lives or a step or dispatch runs. Ids and order
// keys start at 1 again, so a repeated run sorts as the first did; the layer matrix and the fixed
// step are kept.
bool PhysicsWorld::RestartIfEmpty() {
    if (!m_bodies.empty() || m_stepping || m_dispatching) return false;
    FreeGraveyard();
    // The solver's broad phase keeps its node pool and free list: a new one places the
    // next run's proxies as a fresh process would.
    FreshSolver();
    std::fill(std::begin(m_treeSizes), std::end(m_treeSizes), 0u);
    m_triggerLayers = 0;
    m_heldTurns = false;
    m_triggers.clear();
    for (auto& members : m_layerMembers) members.clear();
    m_triggerPairs.clear();
    m_solidPairs.clear();
    m_scratchPairs.clear();
    m_events.clear();
    m_nextColliderId = 1;
    m_nextBodyOrder = 1;
    for (auto& counts : m_activeCount) std::fill(std::begin(counts), std::end(counts), 0);
    // Raised, not reset: a cached result must not match a counter that has started over.
    ++m_activity;
    ++m_solidsRevision;
    return true;
}

// Call it after the change. The m_counted fields remember where the collider was counted, so the
// old entry is removed even though layer, kind or activity already differ. A solid on layer 3 that
// becomes a trigger lowers m_activeCount[0][3] and raises m_activeCount[1][3].
void PhysicsWorld::NoteActivity(PhysicsCollider* c) {
    ++m_activity;
    const bool wasListed = c->m_counted && c->m_countedTrigger;
    if (c->m_counted) --m_activeCount[c->m_countedTrigger][c->m_countedLayer];
    c->m_counted = c->IsActive() && LayerBit(c->Layer());
    if (c->m_counted) {
        c->m_countedTrigger = c->IsTrigger();
        c->m_countedLayer = c->Layer();
        ++m_activeCount[c->m_countedTrigger][c->m_countedLayer];
    }
    const bool listed = c->m_counted && c->m_countedTrigger;
    if (listed == wasListed) return;
    const auto at = std::lower_bound(m_triggers.begin(), m_triggers.end(), c->Id(),
                                     [](const PhysicsCollider* x, uint32_t id) { return x->Id() < id; });
    if (listed) {
        m_triggers.insert(at, c);
    } else if (at != m_triggers.end() && *at == c) {
        m_triggers.erase(at);
    }
}

void PhysicsWorld::SetFixedStep(float seconds) { m_fixedStep = std::max(0.001f, seconds); }

PhysicsBody* PhysicsWorld::CreateBody(BodyType type, Vec3 position, float yaw) {
    b2BodyDef def;
    def.type = type == BodyType::Static ? b2_staticBody
               : type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_dynamicBody;
    def.position = ToPlane(position);
    def.angle = YawToAngle(yaw);
    def.angularDamping = 0.05f;
    b2Body* solverBody = m_world->CreateBody(&def);
    auto* body = new PhysicsBody(this, solverBody, type, position.y);
    solverBody->GetUserData().pointer = reinterpret_cast<uintptr_t>(body);
    body->m_orderKey = m_nextBodyOrder++;
    body->m_seq = m_nextBodySeq++;
    body->ApplyMass();
    m_bodies.push_back(body);
    // m_seq only grows, so adding at the end keeps the list sorted for the binary search in
    // BodyEnabledChanged.
    m_enabledBodies.push_back(body);
    return body;
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
    if (!body || body->m_destroyed) return;
    while (!body->m_colliders.empty()) DestroyCollider(body->m_colliders.back());
    body->m_destroyed = true;
    m_bodies.erase(std::find(m_bodies.begin(), m_bodies.end(), body));
    BodyEnabledChanged(body);
    // Events also wait between Simulate and DispatchEvents, and their colliders point at this
    // body, so a queue that is not empty delays the delete as a running dispatch does.
    if (m_dispatching || !m_events.empty()) {
        // Handlers may still hold it: keep it readable until the dispatch ends.
        body->m_body->SetEnabled(false);
        m_deadBodies.push_back(body);
        return;
    }
    m_world->DestroyBody(body->m_body);
    delete body;
}

void PhysicsWorld::NoteSolids(const PhysicsBody& body) {
    if (body.m_body->GetFixtureList()) ++m_solidsRevision;
}

// Rebuilt on the first search after m_solidsRevision has changed. Static colliders are stored with
// a copy of their fat box, so moving one needs a new revision; kinematic and dynamic ones are only
// listed, as VisitSolids reads their boxes from the broad phase each time.
void PhysicsWorld::IndexSolids() {
    if (m_indexedSolids == m_solidsRevision) return;
    m_indexedSolids = m_solidsRevision;
    // Disabled bodies have no place in the broad phase, so they are left out here too.
    m_staticGrid->Clear();
    m_movingSolids.clear();
    const b2BroadPhase& broadPhase = m_world->GetContactManager().m_broadPhase;
    for (PhysicsBody* body : m_enabledBodies) {
        for (PhysicsCollider* c : body->m_colliders) {
            if (!c->m_fixture) continue;
            if (body->m_type != BodyType::Static) {
                m_movingSolids.push_back(c);
                continue;
            }
            m_staticGrid->Add(c, broadPhase.GetFatAABB(ProxyOf(*c->m_fixture)));
        }
    }
    m_staticGrid->Build();
}

void PhysicsWorld::BodyEnabledChanged(PhysicsBody* body) {
    const bool listed = body->m_enabled && !body->m_destroyed;
    const auto at = std::lower_bound(m_enabledBodies.begin(), m_enabledBodies.end(), body,
                                     [](const PhysicsBody* x, const PhysicsBody* y) { return x->m_seq < y->m_seq; });
    const bool there = at != m_enabledBodies.end() && *at == body;
    if (listed && !there) m_enabledBodies.insert(at, body);
    if (!listed && there) m_enabledBodies.erase(at);
}

// Expects a collider that holds no fixture or proxy, so a rebuild calls DropFixture first. Sizes
// are raised to small minimums, a zero radius to 0.001 and a zero half extent to 0.01, so the
// solver gets no flat shape.
void PhysicsWorld::BuildFixture(PhysicsCollider* collider) {
    // A new shape may show the body's turn.
    collider->m_body->FlushTurn();
    const ColliderDef& def = collider->m_def;
    auto circle = std::make_unique<b2CircleShape>();
    auto box = std::make_unique<b2PolygonShape>();
    b2FixtureDef fd;
    if (def.shape == ColliderShape::Box) {
        box->SetAsBox(std::max(def.halfExtents.x, 0.01f), std::max(def.halfExtents.y, 0.01f), ToPlane(def.center),
                      YawToAngle(def.yaw));
        fd.shape = box.get();
    } else {
        circle->m_p = ToPlane(def.center);
        circle->m_radius = std::max(def.radius, 0.001f);
        fd.shape = circle.get();
    }
    PhysicsBody* body = collider->m_body;
    body->m_shapeOrder.insert(body->m_shapeOrder.begin(), collider);
    if (def.isTrigger) {
        if (def.shape == ColliderShape::Box) {
            collider->m_triggerShape = std::move(box);
        } else {
            collider->m_triggerShape = std::move(circle);
        }
        InsertProxy(collider, SweptBox(*collider));
        return;
    }
    fd.density = 1;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.isSensor = def.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    collider->m_fixture = collider->m_body->m_body->CreateFixture(&fd);
    ++m_solidsRevision;
}

// Goes by what the collider holds and not by m_def, so it works while isTrigger still has its old
// value and does nothing to the solver or the trees when there is nothing to drop.
void PhysicsWorld::DropFixture(PhysicsCollider* collider) {
    PhysicsBody* body = collider->m_body;
    if (collider->m_fixture) {
        body->m_body->DestroyFixture(collider->m_fixture);
        ++m_solidsRevision;
    }
    collider->m_fixture = nullptr;
    RemoveProxy(collider);
    collider->m_triggerShape.reset();
    auto& order = body->m_shapeOrder;
    order.erase(std::remove(order.begin(), order.end(), collider), order.end());
}

void PhysicsWorld::PlaceTriggers(PhysicsBody& body, const b2Vec2& travel) {
    // The tree's own rule re-inserts any box more than a little larger than its shape, so a
    // shot faster than that was re-inserted on every step. A box is kept here while it holds
    // the shape and is no larger than twice the widening the current travel would give.
    // A turn alone tells nothing of the body's speed (a zombie turns every frame between two
    // crowd steps): then the box is kept while it holds the shape.
    const float margin = b2_aabbExtension;
    // A full width, hence the doubled spare below, as GetExtents gives halves. With a margin of
    // 0.1 and a travel of 0.5 along x, the old box may be wider than the shape's by 0.2 + 4 + 0.8
    // = 5 before it is replaced.
    const b2Vec2 room(2 * margin + 8 * std::fabs(travel.x) + 8 * margin, 2 * margin + 8 * std::fabs(travel.y) + 8 * margin);
    const bool turnOnly = travel.x == 0 && travel.y == 0;
    for (PhysicsCollider* c : body.m_colliders) {
        if (c->m_proxy < 0) continue;
        const b2AABB box = SweptBox(*c);
        b2DynamicTree& tree = *m_triggerTrees[c->m_proxyTree];
        const b2AABB& fat = tree.GetFatAABB(c->m_proxy);
        const b2Vec2 spare = fat.GetExtents() - box.GetExtents();
        if (fat.Contains(box) && (turnOnly || (2 * spare.x <= room.x && 2 * spare.y <= room.y))) continue;
        tree.MoveProxy(c->m_proxy, box, travel);
    }
}

void PhysicsWorld::InsertProxy(PhysicsCollider* collider, const b2AABB& box) {
    const int tree = TreeOf(collider->Layer());
    collider->m_proxyTree = tree;
    collider->m_proxy = m_triggerTrees[tree]->CreateProxy(box, collider);
    // The first leaf in a layer's tree sets the layer's bit and RemoveProxy clears it with the
    // last, so searches skip empty trees. A tree numbered kPhysicsLayerCount or more has no bit.
    if (m_treeSizes[tree]++ == 0 && tree < kPhysicsLayerCount) m_triggerLayers |= LayerBit(tree);
}

void PhysicsWorld::RemoveProxy(PhysicsCollider* collider) {
    if (collider->m_proxy < 0) return;
    // The tree is the remembered one: in a layer change m_def.layer already names the new layer.
    const int tree = collider->m_proxyTree;
    m_triggerTrees[tree]->DestroyProxy(collider->m_proxy);
    collider->m_proxy = -1;
    if (--m_treeSizes[tree] == 0 && tree < kPhysicsLayerCount) m_triggerLayers &= ~LayerBit(tree);
}

void PhysicsWorld::ChangeTree(PhysicsCollider* collider) {
    if (collider->m_proxy < 0 || collider->m_proxyTree == TreeOf(collider->Layer())) return;
    // Its old box goes along (a little wider): it still holds the sweep the searches expect.
    const b2AABB fat = m_triggerTrees[collider->m_proxyTree]->GetFatAABB(collider->m_proxy);
    RemoveProxy(collider);
    InsertProxy(collider, fat);
}

PhysicsCollider* PhysicsWorld::CreateCollider(PhysicsBody* body, const ColliderDef& def) {
    if (!body || body->m_destroyed) return nullptr;
    auto* collider = new PhysicsCollider(body, m_nextColliderId++, def);
    collider->SetVerticalExtent(def.yMin, def.yMax);
    BuildFixture(collider);
    NoteActivity(collider);
    body->m_colliders.push_back(collider);
    JoinLayer(collider);
    body->ApplyMass();
    return collider;
}

void PhysicsWorld::DestroyCollider(PhysicsCollider* collider) {
    if (!collider || collider->m_destroyed) return;
    // Comes first, while the collider still has its shape and its place in the body, because
    // handlers may run inside this call.
    EndContactsOf(collider);
    collider->m_destroyed = true;
    NoteActivity(collider);
    LeaveLayer(collider);
    PhysicsBody* body = collider->m_body;
    auto& list = body->m_colliders;
    list.erase(std::find(list.begin(), list.end(), collider));
    DropFixture(collider);
    body->ApplyMass();
    if (m_dispatching || !m_events.empty()) {
        m_deadColliders.push_back(collider);
        return;
    }
    delete collider;
}

void PhysicsWorld::JoinLayer(PhysicsCollider* collider) {
    if (!LayerBit(collider->Layer())) return;
    auto& members = m_layerMembers[collider->Layer()];
    collider->m_layerSlot = static_cast<uint32_t>(members.size());
    members.push_back(collider);
}

// Removes without shifting: taking A out of A, B, C leaves C, B with C's slot set to 0. The list
// loses its order, so FinishQuery has to sort what a search finds.
void PhysicsWorld::LeaveLayer(PhysicsCollider* collider) {
    if (!LayerBit(collider->Layer())) return;
    auto& members = m_layerMembers[collider->Layer()];
    const uint32_t slot = collider->m_layerSlot;
    if (slot >= members.size() || members[slot] != collider) return;
    members[slot] = members.back();
    members[slot]->m_layerSlot = slot;
    members.pop_back();
}

// Must not run while a queued event or a handler may still use the dead. Their fixtures and
// proxies went in DropFixture already.
void PhysicsWorld::FreeGraveyard() {
    for (PhysicsCollider* c : m_deadColliders) delete c;
    m_deadColliders.clear();
    for (PhysicsBody* b : m_deadBodies) {
        m_world->DestroyBody(b->m_body);
        delete b;
    }
    m_deadBodies.clear();
}

// The matrix is kept symmetric because GatherTriggerPairs reads it from whichever side does the
// search. Refilter makes the solver ask ShouldCollide again; pairs that no longer meet get their
// exits from the next step, not from here.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool interact) {
    if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
        Log::Warning("physics: layer pair out of range: " + std::to_string(layerA) + ", " + std::to_string(layerB));
        return;
    }
    if (interact) {
        m_layerMatrix[layerA] |= LayerBit(layerB);
        m_layerMatrix[layerB] |= LayerBit(layerA);
    } else {
        m_layerMatrix[layerA] &= ~LayerBit(layerB);
        m_layerMatrix[layerB] &= ~LayerBit(layerA);
    }
    ++m_activity;
    for (PhysicsBody* body : m_bodies) {
        for (PhysicsCollider* c : body->m_colliders) {
            if (c->m_fixture) c->m_fixture->Refilter();
        }
    }
}

void PhysicsWorld::Step() {
    Simulate();
    DispatchEvents();
}

void PhysicsWorld::Simulate() {
    if (m_stepping || m_dispatching) {
        Log::Warning("physics: Step called from inside a step; ignored");
        return;
    }
    m_stepping = true;
    const float dt = m_fixedStep;
    for (PhysicsBody* body : m_enabledBodies) body->BeginStep(dt);
    if (m_heldTurns) {
        m_heldTurns = false;
        // The bare body is put where it already stands. Nothing moves, but SetTransform makes
        // Box2D look for new contacts at the start of the Step below.
        m_pairLook->SetTransform(m_pairLook->GetPosition(), m_pairLook->GetAngle());
    }
    m_world->Step(dt, 8, 3);
    for (PhysicsBody* body : m_enabledBodies) {
        body->EndStep(dt);
        // Moved by the solver: the triggers' boxes hold the step's sweep, as fixtures' do.
        const b2Vec2 p = body->m_body->GetPosition();
        const b2Vec2 travel(p.x - body->m_stepStart.x, p.y - body->m_stepStart.y);
        if (travel.x != 0 || travel.y != 0 || body->m_body->GetAngle() != body->m_stepStartAngle) {
            PlaceTriggers(*body, travel);
        }
    }
    m_events.clear();  // events not dispatched by now are stale
    // Runs after the loop has ended the step for all enabled bodies, since a pair may join any two
    // of them and its test needs both final positions and refitted boxes.
    GatherPairs();
    DiffPairs(0, m_triggerPairs, m_scratchPairs, ContactEventType::TriggerExit, ContactEventType::TriggerEnter);
    DiffPairs(1, m_solidPairs, m_scratchSolid, ContactEventType::CollisionExit, ContactEventType::CollisionEnter);
    m_stepping = false;
    // Phase and ids decide the order, so it does not depend on how the pairs were found. Sorting
    // moves the events, hence the enterEvent indices are written only afterwards.
    std::sort(m_events.begin(), m_events.end(), [](const PendingEvent& x, const PendingEvent& y) {
        const int px = EventPhase(x.event.type);
        const int py = EventPhase(y.event.type);
        if (px != py) return px < py;
        return PairLess(x.event.a->Id(), x.event.b->Id(), y.event.a->Id(), y.event.b->Id());
    });
    // The pairs learn where their enters went.
    for (size_t e = 0; e < m_events.size(); ++e) {
        const PendingEvent& ev = m_events[e];
        if (ev.pair >= 0) (ev.kind == 0 ? m_triggerPairs : m_solidPairs)[static_cast<size_t>(ev.pair)].enterEvent = static_cast<int32_t>(e);
    }
}

// The lower id goes first, so 9 with 4 and 4 with 9 give the same pair. The ids are kept beside
// the pointers so that sorting need not follow them.
PhysicsWorld::Pair PhysicsWorld::MakePair(PhysicsCollider* x, PhysicsCollider* y) {
    if (x->Id() > y->Id()) std::swap(x, y);
    return {x, y, x->Id(), y->Id()};
}

// Counts first, then places. Pairs (1,2) and (1,3) give collider 1 a span of two from 0, collider
// 2 one entry at 2 and collider 3 one at 3, so the index reads 0, 1, 0, 1.
void PhysicsWorld::IndexPairs(int kind) {
    // One flat index for all colliders, each holding a span of it: rebuilding it costs
    // nothing on the heap once it has reached the busiest step's size.
    const std::vector<Pair>& pairs = kind == 0 ? m_triggerPairs : m_solidPairs;
    std::vector<uint32_t>& index = m_pairIndex[kind];
    // A new stamp makes older spans void at once, without a visit to colliders that touch nothing
    // now.
    const uint64_t stamp = ++m_indexStamp[kind];
    auto count = [&](PhysicsCollider* c) {
        PhysicsCollider::PairSpan& span = c->m_pairs[kind];
        if (span.stamp != stamp) span = {stamp, 0, 0, 0};
        ++span.count;
    };
    for (const Pair& pair : pairs) {
        count(pair.a);
        count(pair.b);
    }
    uint32_t offset = 0;
    auto place = [&](PhysicsCollider* c, uint32_t at) {
        PhysicsCollider::PairSpan& span = c->m_pairs[kind];
        if (span.filled == 0) {
            span.start = offset;
            offset += span.count;
        }
        index[span.start + span.filled++] = at;
    };
    index.resize(2 * pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        place(pairs[i].a, static_cast<uint32_t>(i));
        place(pairs[i].b, static_cast<uint32_t>(i));
    }
}

// Walks two sorted lists side by side. Last step (1,2), (1,3) and now (1,3), (2,4) give an exit
// for (1,2), nothing for (1,3) and an enter for (2,4). previous needs no sort: it was sorted as
// current one step ago, and EndContactsOf only marks its pairs.
void PhysicsWorld::DiffPairs(int kind, std::vector<Pair>& previous, std::vector<Pair>& current,
                             ContactEventType exitType, ContactEventType enterType) {
    auto less = [](const Pair& x, const Pair& y) { return PairLess(x.aId, x.bId, y.aId, y.bId); };
    std::sort(current.begin(), current.end(), less);
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair& x, const Pair& y) { return x.aId == y.aId && x.bId == y.bId; }),
                  current.end());
    size_t i = 0;
    size_t j = 0;
    auto enter = [&](size_t at) {
        m_events.push_back({{enterType, current[at].a, current[at].b}, false, static_cast<int8_t>(kind),
                            static_cast<int32_t>(at)});
    };
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && less(previous[i], current[j]))) {
            // An ended pair has had its exit already.
            if (!previous[i].ended) m_events.push_back({{exitType, previous[i].a, previous[i].b}, false, 0, -1});
            ++i;
        } else if (i == previous.size() || less(current[j], previous[i])) {
            enter(j);
            ++j;
        } else {
            // Ended since the last step and touching again: a fresh enter.
            if (previous[i].ended) enter(j);
            ++i;
            ++j;
        }
    }
    // Positions in current become positions in previous, so the indices stored by enter stay
    // right.
    previous.swap(current);
    current.clear();
    IndexPairs(kind);
}

void PhysicsWorld::DispatchEvents() {
    if (m_dispatching || m_stepping) return;
    m_dispatching = true;
    // A member and not a local, because EndContactsOf compares with it to tell delivered events
    // from waiting ones.
    for (m_dispatchIndex = 0; m_dispatchIndex < m_events.size(); ++m_dispatchIndex) {
        const PendingEvent pending = m_events[m_dispatchIndex];
        if (pending.cancelled || !m_listener) continue;
        m_listener->OnContact(pending.event);
    }
    m_events.clear();
    m_dispatching = false;
    FreeGraveyard();
}

// Settles the collider's pairs of both kinds at once. Pairs are marked ended and left in place,
// because m_pairIndex and the waiting events refer to them by position; DiffPairs then drops them
// without a second exit.
void PhysicsWorld::EndContactsOf(PhysicsCollider* collider) {
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<Pair>& pairs = kind == 0 ? m_triggerPairs : m_solidPairs;
        const ContactEventType exitType = kind == 0 ? ContactEventType::TriggerExit : ContactEventType::CollisionExit;
        // Take the pairs out first: handlers of the exits may change the sets, or free the collider.
        const size_t first = m_scratchPairs.size();
        // A collider that touched nothing in the last step holds an older stamp.
        PhysicsCollider::PairSpan& span = collider->m_pairs[kind];
        const bool indexed = span.stamp == m_indexStamp[kind];
        for (uint32_t k = 0; indexed && k < span.count; ++k) {
            const uint32_t index = m_pairIndex[kind][span.start + k];
            if (index >= pairs.size()) continue;
            Pair& pair = pairs[index];
            // The other collider's span still lists an ended pair, so the mark prevents a second
            // exit when both are destroyed.
            if (pair.ended || (pair.aId != collider->Id() && pair.bId != collider->Id())) continue;
            pair.ended = true;
            m_scratchPairs.push_back(pair);
        }
        span.count = 0;
        for (size_t k = first; k < m_scratchPairs.size(); ++k) {
            // A copy, since a handler may end other contacts and make m_scratchPairs grow and
            // move. Such a nested call uses the part past its own first and cuts it off again.
            const Pair pair = m_scratchPairs[k];
            // An enter still waiting in this dispatch is dropped instead of being answered by an exit.
            const int32_t e = pair.enterEvent;
            // Outside a dispatch a queued enter is still unheard; inside one only those past
            // m_dispatchIndex are. At index 4, an enter at 7 is cancelled, while the one at 4 is
            // being delivered and gets its exit. Once m_events is empty no index fits and the exit
            // is sent.
            const bool waiting = e >= 0 && static_cast<size_t>(e) < m_events.size() &&
                                 (!m_dispatching || static_cast<size_t>(e) > m_dispatchIndex) &&
                                 !m_events[static_cast<size_t>(e)].cancelled;
            if (waiting) {
                m_events[static_cast<size_t>(e)].cancelled = true;
            } else if (m_listener) {
                m_listener->OnContact({exitType, pair.a, pair.b});
            }
        }
        m_scratchPairs.resize(first);
    }
}

}  // namespace wm

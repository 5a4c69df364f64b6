// World poses and active-in-scene flags are kept between changes instead of walked up the
// parents on every call: whatever changes above an object must show in what it answers.

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace wm;

namespace {

class KeptStateTest : public EngineTest {};

// A line of three objects, each the parent of the next. The leaf is the one whose answers depend
// on everything above it.
struct Chain {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* extra = nullptr;  // made below the chain by a case
};

// The middle object is turned by 30 degrees and the offsets are uneven, so the leaf's world pose
// depends on each link and a stale one shows. The prefix keeps the names of two chains in one
// scene apart.
Chain MakeChain(const std::string& prefix) {
    GameObject* root = GameObject::Create(prefix + "root");
    GameObject* mid = GameObject::Create(prefix + "mid", &root->transform());
    GameObject* leaf = GameObject::Create(prefix + "leaf", &mid->transform());
    root->transform().SetLocalPosition({1, 2, 3});
    mid->transform().SetLocalRotation(Quat::Euler(0, 30, 0));
    mid->transform().SetLocalPosition({0, 0, 4});
    leaf->transform().SetLocalPosition({2, 0, 1});
    return {root, mid, leaf};
}

// Bit for bit: a kept answer must be the one a transform never asked before gives.
void ExpectSamePose(const Transform& kept, const Transform& fresh, const std::string& what) {
    // Exact comparison works because both chains go through the same changes in the same order, so
    // rounding falls out alike.
    EXPECT_EQ(kept.Position(), fresh.Position()) << what;
    EXPECT_TRUE(kept.Rotation() == fresh.Rotation()) << what;
    EXPECT_EQ(kept.LossyScale(), fresh.LossyScale()) << what;
}

// Each case changes a chain whose world values were already read, and compares it with a second
// chain that was not read before the change. The second has nothing kept to answer from, so it
// gives the right result to match.
TEST_F(KeptStateTest, KeptWorldPoseFollowsEveryChangeAbove) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    const std::vector<Case> cases = {
        {"root moved", [](Chain& c) { c.root->transform().SetPosition({5, 0, -2}); }},
        {"root turned", [](Chain& c) { c.root->transform().SetRotation(Quat::Euler(0, 75, 0)); }},
        {"root scaled", [](Chain& c) { c.root->transform().SetLocalScale({2, 3, 0.5f}); }},
        {"middle rotated in place", [](Chain& c) { c.mid->transform().Rotate({0, 45, 10}); }},
        {"middle euler set", [](Chain& c) { c.mid->transform().SetLocalEulerAngles({5, 10, 0}); }},
        {"leaf reparented, world kept", [](Chain& c) { c.leaf->transform().SetParent(&c.root->transform()); }},
        {"middle detached, local kept", [](Chain& c) { c.mid->transform().SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        Chain kept = MakeChain("k");
        const uint64_t before = kept.leaf->transform().Version();
        ExpectSamePose(kept.leaf->transform(), kept.leaf->transform(), "warm");  // fills the kept values
        c.change(kept);
        // Built after the kept chain was changed and not read until the comparison, so its answers
        // are worked out from the local values.
        Chain fresh = MakeChain("f");
        c.change(fresh);
        ExpectSamePose(kept.leaf->transform(), fresh.leaf->transform(), c.what);
        // The version must differ even where the world pose does not, as when the leaf is
        // reparented with its world pose kept.
        EXPECT_NE(kept.leaf->transform().Version(), before) << c.what;
        // Destroys both chains, so the next case starts from an empty scene.
        Engine::Reset();
    }
}

// Changes in a row may skip a subtree nobody read since the last one; a read in between,
// anywhere below, must make the next change reach it.
TEST_F(KeptStateTest, EachChangeReachesWhatWasReadSinceTheLastOne) {
    struct Step {
        bool read;  // skipped on the chain that only sees the changes
        std::function<void(Chain&)> run;
    };
    // The two helpers mark a step as a change, run on both chains, or a read, run on the kept
    // chain alone.
    auto change = [](std::function<void(Chain&)> f) { return Step{false, std::move(f)}; };
    auto read = [](std::function<void(Chain&)> f) { return Step{true, std::move(f)}; };
    // One case captures this by reference and overwrites it in the middle of its steps. The last
    // check then asks whether the change after that read gave a new version, not just whether some
    // change did.
    uint64_t seen = 0;  // the leaf's version as a reader last saw it
    auto moveRoot = change([](Chain& c) { c.root->transform().SetPosition({5, 0, -2}); });
    auto turnRoot = change([](Chain& c) { c.root->transform().SetRotation(Quat::Euler(0, 75, 0)); });
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // In the case that reads the version, moveRoot gives the leaf a new version, the read stores
    // it in seen, and turnRoot must give another. If turnRoot skipped the leaf as already out of
    // date, the version would still equal seen and the check would fail.
    const std::vector<Case> cases = {
        {"leaf pose read between", {moveRoot, read([](Chain& c) { (void)c.leaf->transform().Position(); }), turnRoot}},
        {"leaf version read between", {moveRoot, read([&](Chain& c) { seen = c.leaf->transform().Version(); }), turnRoot}},
        {"middle read, leaf not", {moveRoot, read([](Chain& c) { (void)c.mid->transform().Rotation(); }), turnRoot}},
        {"no read at all", {moveRoot, turnRoot, moveRoot}},
        {"read leaf moved under the root",
         {moveRoot, read([](Chain& c) { (void)c.leaf->transform().LossyScale(); }),
          change([](Chain& c) { c.leaf->transform().SetParent(&c.root->transform()); }), turnRoot}},
        {"object made below, then read",
         {moveRoot, change([](Chain& c) { c.extra = GameObject::Create("extra", &c.leaf->transform()); }),
          read([](Chain& c) { (void)c.extra->transform().Position(); }), turnRoot}},
    };
    for (const Case& c : cases) {
        Chain kept = MakeChain("k");
        Chain fresh = MakeChain("f");
        // This is itself a read, so the first change of each case has to reach the leaf.
        seen = kept.leaf->transform().Version();
        for (const Step& step : c.steps) {
            step.run(kept);
            // Leaving out the reads keeps this chain free of kept values, so it cannot repeat a
            // mistake the reads might cause in the other.
            if (!step.read) step.run(fresh);
        }
        ExpectSamePose(kept.leaf->transform(), fresh.leaf->transform(), c.what);
        // The extra object is made in a change step, so if the kept chain has one, the fresh chain
        // has one too.
        if (kept.extra) ExpectSamePose(kept.extra->transform(), fresh.extra->transform(), c.what);
        EXPECT_NE(kept.leaf->transform().Version(), seen) << c.what;
        Engine::Reset();
    }
}

// The opposite of the tests above: a version that rose without cause would make its readers do
// their work again for nothing. Reading a pose, moving an unrelated object and setting the same
// parent again must all leave it alone.
TEST_F(KeptStateTest, VersionStaysWhileNothingAboveChanges) {
    Chain c = MakeChain("");
    GameObject* other = GameObject::Create("other");
    const uint64_t v = c.leaf->transform().Version();
    (void)c.leaf->transform().Position();
    other->transform().SetPosition({9, 9, 9});
    c.leaf->transform().SetParent(&c.mid->transform());  // already its parent: nothing happens
    EXPECT_EQ(c.leaf->transform().Version(), v);
    const uint64_t scene = GameObject::SceneRevision();
    (void)c.root->transform().Rotation();
    EXPECT_EQ(GameObject::SceneRevision(), scene) << "reading is not a change";
    // A layer is no part of a pose, but the scene revision covers it too.
    c.leaf->SetLayer(4);
    EXPECT_NE(GameObject::SceneRevision(), scene);
}

TEST_F(KeptStateTest, ActiveInHierarchyFollowsActivationAndReparenting) {
    Chain c = MakeChain("");
    // The third argument creates the object switched off.
    GameObject* off = GameObject::Create("off", nullptr, false);
    GameObject* underOff = GameObject::Create("underOff", &off->transform());
    EXPECT_FALSE(underOff->ActiveInHierarchy()) << "made below an inactive parent";

    c.root->SetActive(false);
    EXPECT_FALSE(c.leaf->ActiveInHierarchy());
    // The middle object is already inactive through the root at this point, but its own flag must
    // still be recorded. That flag alone keeps the leaf inactive once the root is on again.
    c.mid->SetActive(false);
    c.root->SetActive(true);
    EXPECT_FALSE(c.leaf->ActiveInHierarchy()) << "its own parent is still off";
    c.leaf->transform().SetParent(&c.root->transform());
    EXPECT_TRUE(c.leaf->ActiveInHierarchy()) << "moved out from under the inactive one";
    c.leaf->transform().SetParent(&off->transform());
    EXPECT_FALSE(c.leaf->ActiveInHierarchy());
    // One switch must reach both children: the one created below the object and the one moved
    // there later.
    off->SetActive(true);
    EXPECT_TRUE(c.leaf->ActiveInHierarchy());
    EXPECT_TRUE(underOff->ActiveInHierarchy());
}

// What the hooks of a switched-off parent see of the tree below it.
class ChildWatcher : public Component {
public:
    // Both pointers must be set before the object is switched off, as the hook uses them
    // unchecked.
    GameObject* child = nullptr;
    std::vector<bool>* seen = nullptr;

protected:
    void OnDisable() override { seen->push_back(child->ActiveInHierarchy()); }
};

// The flags of the whole subtree have to change before the first hook runs. If the parent's
// OnDisable ran first, it would record the child as still active. The size check shows that the
// hook ran exactly once.
TEST_F(KeptStateTest, HooksSeeTheWholeSubtreeSwitchedAlready) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    std::vector<bool> seen;
    auto* w = parent->AddComponent<ChildWatcher>();
    w->child = child;
    w->seen = &seen;
    parent->SetActive(false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0]);
}

// Destroys another object at once from its Update, as scene unloads may.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;

protected:
    void Update() override {
        if (victim) Engine::DestroyImmediate(victim);
        // The pointer is dead after the call above. Clearing it keeps the next frame from
        // destroying the same object again.
        victim = nullptr;
    }
};

class Ticker : public Component {
public:
    // The counter must be set before the first frame, since Update writes through it unchecked.
    // The other pointer is optional.
    int* updates = nullptr;
    Component* toDisable = nullptr;

protected:
    void Update() override {
        ++*updates;
        if (toDisable) toDisable->SetEnabled(false);
    }
};

// Objects and components update in the order they were made: doomed, first with its ticker and
// destroyer, then last with its two tickers. One hook destroys an object that has already run in
// this frame, and another disables a component that has not run yet.
TEST_F(KeptStateTest, TheFrameLoopCopesWithChangesMadeByTheHooksItRuns) {
    int before = 0, victim = 0, after = 0, disabled = 0;
    // The victim comes first: dropping it at once would shift every later one down a place.
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Ticker>()->updates = &victim;
    GameObject* first = GameObject::Create("first");
    auto* firstTicker = first->AddComponent<Ticker>();
    firstTicker->updates = &before;
    auto* destroyer = first->AddComponent<Destroyer>();
    GameObject* last = GameObject::Create("last");
    auto* lastTicker = last->AddComponent<Ticker>();
    lastTicker->updates = &after;
    auto* switchedOff = last->AddComponent<Ticker>();
    switchedOff->updates = &disabled;
    lastTicker->toDisable = switchedOff;
    // This frame also runs the updates, so each count is one ahead of the frames stepped later.
    // The last ticker switches off its neighbor here, before that one's first update.
    Engine::StepVirtual();  // Start

    destroyer->victim = doomed;
    // The victim updates first and is then destroyed while the loop is further along. The last
    // ticker must still get its turn, which brings its count to 2.
    Engine::StepVirtual();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(victim, 2) << "it ran before the destroyer in both frames";
    EXPECT_EQ(after, 2) << "no later component is skipped";
    EXPECT_EQ(disabled, 0) << "switched off by an earlier component in the same frame";
    // One more frame shows that the loop still works once the destroyed object is out of it.
    Engine::StepVirtual();
    EXPECT_EQ(after, 3);
}

}  // namespace

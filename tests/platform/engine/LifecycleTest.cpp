/*
 * Pins down when component hooks run and when objects really disappear. Recording components
 * append "label.Hook" strings to one shared list, and the tests compare that whole list after
 * stepping the engine by hand. A typical test builds objects, clears the list to drop what the
 * set-up recorded, steps a frame and checks the exact sequence. Later tests use the same list to
 * check that hooks are still found after toggles, destroys and shifts in the component list. The
 * rest look at lookups, parenting, scene replacement and the order of the object list.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/SceneManager.h"

using namespace wm;

namespace {

// One list for all recorders, so it shows the order across objects as well as within one. Entries
// stay until a test clears them, and comparisons cover the whole list, so a forgotten clear fails
// the next check.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}

protected:
    void Awake() override { g_calls.push_back(m_label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_label + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_label + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(m_label + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(m_label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_label + ".OnDestroy"); }

private:
    std::string m_label;
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first and the clear after it, so nothing recorded up to that point
        // reaches the test.
        EngineTest::SetUp();
        g_calls.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    GameObject* obj = GameObject::Create("a");
    obj->AddComponent<Recorder>("a");
    // On an active object both hooks run inside AddComponent, before any frame. Start is missing
    // here because it waits for the first step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    Engine::StepVirtual();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    GameObject::Destroy(obj);
    EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
    // The marked object still gets one full round of updates. OnDisable and OnDestroy follow
    // within the same step, and Start does not come again.
    Engine::StepVirtual();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                 "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    GameObject* obj = GameObject::Create("a", nullptr, false);
    obj->AddComponent<Recorder>("a");
    // A whole frame passes without even Awake, since the object has never been active. SetActive
    // then runs Awake and OnEnable directly, with no step in between.
    Engine::StepVirtual();
    EXPECT_TRUE(g_calls.empty());
    obj->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationCascadesToActiveChildrenOnly) {
    GameObject* parent = GameObject::Create("p", nullptr, false);
    // The child's own flag is on while its parent is off, so ActiveSelf and ActiveInHierarchy
    // differ. The next object has its own flag off too, and must stay silent when the parent is
    // switched on.
    GameObject* child = GameObject::Create("c", &parent->transform());
    GameObject* off = GameObject::Create("off", &parent->transform(), false);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    off->AddComponent<Recorder>("off");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    // The parent finishes both hooks before the child begins, so the order is not "all Awakes,
    // then all OnEnables".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(off->ActiveInHierarchy());

    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf()) << "the child's own flag is untouched";
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    GameObject* obj = GameObject::Create("a");
    auto* rec = obj->AddComponent<Recorder>("a");
    rec->SetEnabled(false);
    // Drops what adding and disabling recorded, so the next check sees the frame alone.
    g_calls.clear();
    Engine::StepVirtual();
    EXPECT_EQ(g_calls, std::vector<std::string>{});
    rec->SetEnabled(true);
    Engine::StepVirtual();
    // Start was held back while the component was disabled and comes in its first enabled frame,
    // ahead of FixedUpdate. Awake is not repeated, but OnEnable is.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* obj = GameObject::Create("a");
    // Taken while the object is alive, because obj must not be dereferenced once it is destroyed.
    // Looking up the id stays valid and gives null.
    const uint64_t id = obj->Id();
    GameObject::Destroy(obj, 0.1f);
    Engine::StepFrames(4);  // 0.08 s
    EXPECT_NE(GameObject::FromId(id), nullptr);
    // The fifth frame of 0.02 s brings game time to 0.10 s, which reaches the delay, so the object
    // goes within that step.
    Engine::StepFrames(1);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
}

TEST_F(LifecycleTest, RefTurnsNullOnceTheObjectIsGone) {
    GameObject* obj = GameObject::Create("a");
    Ref<GameObject> ref(obj);
    EXPECT_EQ(ref.Get(), obj);
    GameObject::Destroy(obj);
    Engine::StepVirtual();
    // The raw pointer obj still holds the old address here, while the Ref reports that the object
    // is gone.
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, FindsByNameTagAndBaseType) {
    // Created inactive so that one object shows both lookup rules, first while off and then after
    // activation.
    GameObject* a = GameObject::Create("Car", nullptr, false);
    a->SetTag("Player");
    a->AddComponent<Recorder>("a");
    EXPECT_EQ(GameObject::Find("Car"), a) << "inactive objects are found by name";
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "tag lookups see active objects only";
    a->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_NE(GameObject::FindObjectOfType<Component>(), nullptr) << "base classes match";
}

TEST_F(LifecycleTest, TransformParentingKeepsWorldPose) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quat::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c");
    child->transform().SetPosition({10, 0, 5});
    // Attaching keeps the world position and rewrites the local one. The child lies (0, 0, 5) from
    // the parent in world space, which under the parent's yaw becomes local (-5, 0, 0).
    child->transform().SetParent(&parent->transform());
    const Vec3 p = child->transform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    const Vec3 local = child->transform().LocalPosition();
    EXPECT_NEAR(local.x, -5, 1e-4) << "+90 yaw turns local -x onto world +z";
    EXPECT_EQ(parent->transform().Find("c"), &child->transform());
}

TEST_F(LifecycleTest, ResetTearsDownDeepHierarchiesWithEveryDestroyHook) {
    using namespace wm;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    GameObject* grandChild = GameObject::Create("GrandChild", &child->transform());
    int destroyed = 0;
    struct Counter : Component {
        // Null until the test sets it after AddComponent returns, so no hook that runs during
        // adding may read it. OnDestroy comes later and can.
        int* count = nullptr;
        void OnDestroy() override { ++*count; }
    };
    for (GameObject* obj : {root, child, grandChild}) obj->AddComponent<Counter>()->count = &destroyed;
    Engine::StepVirtual();
    // Reset runs the destroy hooks before it returns, with no further step. One counter sits on
    // each of the three levels, so 3 means that the root, child and grandchild each got exactly
    // one call.
    Engine::Reset();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(Engine::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SceneReplaceDestroysHierarchiesButKeepsObjectsMarkedToStay) {
    using namespace wm;
    SceneManager::Register("WithChildren", [] {
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", &root->transform());
        GameObject::Create("GrandChild", &child->transform());
    });
    // Builds nothing, so an object found after loading it must have survived the replacement.
    SceneManager::Register("Empty", [] {});
    GameObject* kept = GameObject::Create("Kept");
    // Marked before the first load, so the object has to live through two replacements.
    GameObject::DontDestroyOnLoad(kept);
    SceneManager::LoadScene("WithChildren");
    SceneManager::ProcessPendingLoad();
    EXPECT_NE(GameObject::Find("GrandChild"), nullptr);
    SceneManager::LoadScene("Empty");
    SceneManager::ProcessPendingLoad();
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(GameObject::Find("GrandChild"), nullptr);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
}

TEST_F(LifecycleTest, DestroyDisablesTheWholeTreeBeforeFreeingAnyOfIt) {
    using namespace wm;
    struct Label : Component {
        std::string text = "child";
    };
    struct Reader : Component {
        Label* child = nullptr;
        std::string* seen = nullptr;
        // Reads the child's component through a raw pointer while the root is being disabled. If
        // the child were freed before this hook ran, the read would touch freed memory.
        void OnDisable() override { *seen = child->text; }
    };
    std::string seen;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    auto* reader = root->AddComponent<Reader>();
    // Both pointers must be set before the tree is destroyed, since OnDisable dereferences them
    // without a check.
    reader->child = child->AddComponent<Label>();
    reader->seen = &seen;
    Engine::StepVirtual();
    GameObject::Destroy(root);
    Engine::StepVirtual();
    EXPECT_EQ(seen, "child");
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

namespace {

// Overrides one hook only; a class below it adds another.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string label) : m_label(std::move(label)) {}

protected:
    void LateUpdate() override { g_calls.push_back(m_label + ".LateUpdate"); }
    // Protected rather than private, so derived classes can build their own entries from the same
    // label.
    std::string m_label;
};

// Has one hook of its own and inherits another, so the engine has to find overrides at two levels
// of the class chain.
class LateAndFixed : public LateOnly {
public:
    using LateOnly::LateOnly;

protected:
    void FixedUpdate() override { g_calls.push_back(m_label + ".FixedUpdate"); }
};

// Overrides no hook. It takes a place in the component list and never records anything.
class Idle : public Component {};

}  // namespace

TEST_F(LifecycleTest, HooksKeepRunningWhereOverriddenThroughToggles) {
    // Created first, so destroying it later shifts the components behind it in the list.
    GameObject* early = GameObject::Create("early");
    early->AddComponent<Idle>();
    GameObject* obj = GameObject::Create("a");
    obj->AddComponent<Idle>();
    auto* late = obj->AddComponent<LateOnly>("l");
    obj->AddComponent<LateAndFixed>("f");
    obj->AddComponent<Recorder>("r");
    // Each hook is run across all components before the next hook begins. Within one pass the
    // order is that of adding: l, f, r. That is why l, which has no FixedUpdate, first shows up in
    // the LateUpdate pass.
    const std::vector<std::string> frame = {"f.FixedUpdate", "r.FixedUpdate", "r.Update",
                                            "l.LateUpdate",  "f.LateUpdate",  "r.LateUpdate"};
    Engine::StepVirtual();
    g_calls.clear();
    for (int i = 0; i < 3; ++i) {
        Engine::StepVirtual();
        EXPECT_EQ(g_calls, frame) << "frame " << i;
        g_calls.clear();
    }
    // Switching off and on, and the list closing up over a destroyed object, keep each hook.
    late->SetEnabled(false);
    // The removal of early is carried out while obj is off, so its components change places when
    // they are not running.
    obj->SetActive(false);
    GameObject::Destroy(early);
    Engine::StepVirtual();
    obj->SetActive(true);
    late->SetEnabled(true);
    // Drops the hooks recorded by switching off and on. The frame that follows must match exactly,
    // so a second Start would fail it.
    g_calls.clear();
    Engine::StepVirtual();
    EXPECT_EQ(g_calls, frame);
}

namespace {

// Switches other components on from its own LateUpdate.
class Enabler : public LateOnly {
public:
    using LateOnly::LateOnly;
    // Not owned. The components must still be alive whenever this one's LateUpdate runs.
    std::vector<Component*> others;

protected:
    void LateUpdate() override {
        // Records itself before enabling the others. The calls to SetEnabled happen in the middle
        // of the LateUpdate pass, which is the case under test.
        LateOnly::LateUpdate();
        for (Component* c : others) c->SetEnabled(true);
    }
};

}  // namespace

TEST_F(LifecycleTest, PassesFindHookedComponentsAmongManyIdleOnesAsTheListChanges) {
    // Idle components spread the hooked ones over several words of the frame loop's flags.
    std::vector<GameObject*> idle;
    // Two components on each of 150 objects give 300 idle ones ahead of the first hooked one.
    for (int i = 0; i < 150; ++i) {
        idle.push_back(GameObject::Create("idle"));
        idle.back()->AddComponent<Idle>();
        idle.back()->AddComponent<Idle>();
    }
    auto* before = GameObject::Create("before")->AddComponent<LateOnly>("before");
    auto* first = GameObject::Create("first")->AddComponent<Enabler>("first");
    // With 70 idle components between them, "first" and "after" fall in different words even if a
    // word holds 64 flags.
    for (int i = 0; i < 70; ++i) GameObject::Create("gap")->AddComponent<Idle>();
    auto* after = GameObject::Create("after")->AddComponent<LateOnly>("after");
    GameObject::Create("last")->AddComponent<LateOnly>("last");
    first->others = {before, after};
    Engine::StepVirtual();
    before->SetEnabled(false);
    after->SetEnabled(false);
    g_calls.clear();

    Engine::StepVirtual();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.LateUpdate", "after.LateUpdate", "last.LateUpdate"}))
        << "switched on during the pass: later in the list at once, earlier from the next frame";
    const std::vector<std::string> frame = {"before.LateUpdate", "first.LateUpdate", "after.LateUpdate",
                                            "last.LateUpdate"};
    g_calls.clear();
    Engine::StepVirtual();
    EXPECT_EQ(g_calls, frame);

    // The list closes up over destroyed objects: the hooked ones move to other words.
    for (size_t i = 0; i < idle.size(); i += 2) GameObject::Destroy(idle[i]);
    Engine::StepVirtual();
    g_calls.clear();
    Engine::StepVirtual();
    EXPECT_EQ(g_calls, frame);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneIsFreedAtTheEndOfTheFrameEvenIfItsObjectGoesToo) {
    GameObject* keeps = GameObject::Create("keeps");
    auto* dropped = keeps->AddComponent<Recorder>("dropped");
    keeps->AddComponent<Recorder>("stays");
    GameObject* goes = GameObject::Create("goes");
    auto* first = goes->AddComponent<Recorder>("first");
    goes->AddComponent<Recorder>("second");
    Engine::StepVirtual();

    GameObject::Destroy(dropped);
    // The object is freed before the sweep that would free its lone component.
    GameObject::Destroy(first);
    // The component and its owner are both marked in the same frame, and the component must still
    // be freed only once.
    GameObject::Destroy(goes);
    EXPECT_EQ(keeps->Components().size(), 2u) << "freed by the end-of-frame sweep, not at once";
    Engine::StepVirtual();
    // Stops the test on a wrong count, because the component found below is passed on to Destroy.
    ASSERT_EQ(keeps->Components().size(), 1u);
    EXPECT_NE(keeps->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("goes", true), nullptr);

    // A later loss on the same object is swept too.
    GameObject::Destroy(keeps->GetComponent<Recorder>());
    Engine::StepVirtual();
    EXPECT_TRUE(keeps->Components().empty());
}

TEST_F(LifecycleTest, TheObjectListKeepsItsOrderThroughDestroysAcrossFrames) {
    // Destroys in one frame, the list compacted, then more destroys among the shifted ones.
    std::vector<GameObject*> made;
    for (int i = 0; i < 8; ++i) made.push_back(GameObject::Create("O" + std::to_string(i)));
    // Joins the digits of the objects named O plus one digit, in list order. Null entries are
    // stepped over, so it can be called right after DestroyImmediate as well.
    auto names = [] {
        std::string out;
        for (GameObject* obj : Engine::Objects())
            if (obj && obj->Name().size() == 2 && obj->Name()[0] == 'O') out += obj->Name()[1];
        return out;
    };
    GameObject::Destroy(made[1]);
    GameObject::Destroy(made[4]);
    Engine::StepFrames(1);
    // 01234567 without 1 and 4.
    EXPECT_EQ(names(), "023567");
    // Object 7 goes at once, 0 and 5 at the end of the frame, and O8 joins at the back: 023567
    // becomes 2368.
    Engine::DestroyImmediate(made[7]);
    GameObject::Destroy(made[0]);
    GameObject::Destroy(made[5]);
    made.push_back(GameObject::Create("O8"));
    Engine::StepFrames(1);
    EXPECT_EQ(names(), "2368");
    // The vector made never shrinks, so its indexes still match the digits although the engine's
    // list has shifted.
    Engine::DestroyImmediate(made[8]);
    Engine::DestroyImmediate(made[2]);
    EXPECT_EQ(names(), "36");
}

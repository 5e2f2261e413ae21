/*
 * Tests the order in which a scene creates, enables, starts, updates, disables and destroys
 * components, and the moment at which destruction takes effect. Recorder writes its hook calls
 * into the shared g_calls list, which the fixture empties before each test; the tests then run
 * Begin and Step and compare the list. Smaller components capture state inside a single hook or
 * serve as something to search for. Lookups by type, name and hierarchy are checked along the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

// One list for all recorders, so that the order across objects can be checked and not only the
// order within one. It lies outside the engine and can still be read after the engine is gone.
std::vector<std::string> g_calls;

class Recorder : public Component {
    LOAM_COMPONENT(Recorder)
public:
    std::string id;
    int updates = 0;
    void OnCreate() override { g_calls.push_back("create " + id); }
    void OnEnable() override { g_calls.push_back("enable " + id); }
    void OnStart() override { g_calls.push_back("start " + id); }
    void Update() override {
        // Only the first update is logged, so that stepping many frames does not fill the list.
        // Setting updates back to 0 makes the next one log again, which the test of many destroyed
        // objects relies on.
        if (updates++ == 0) g_calls.push_back("update " + id);
    }
    void OnDisable() override { g_calls.push_back("disable " + id); }
    void OnDestroy() override { g_calls.push_back("destroy " + id); }
};

// Copies its field and position when OnCreate runs, so a test can tell what had been set by then.
// A seenAtCreate of -1 means that OnCreate has not run.
class Probe : public Component {
    LOAM_COMPONENT(Probe)
public:
    int value = 0;
    int seenAtCreate = -1;
    Vector3 posAtCreate;
    void OnCreate() override {
        seenAtCreate = value;
        posAtCreate = transform().position();
    }
};

// Has no hooks and leaves no trace in g_calls, which makes it a neutral target for lookups.
class Plain : public Component {
    LOAM_COMPONENT(Plain)
};

// Records in OnDestroy whether another object still counts as alive.
class Watcher : public Component {
    LOAM_COMPONENT(Watcher)
public:
    Ref<GameObject> other;
    // Points to a variable of the test, because the watcher itself no longer exists when the
    // result is read. It must be set before destruction, as OnDestroy writes through it unchecked.
    bool* sawOther = nullptr;
    void OnDestroy() override { *sawOther = static_cast<bool>(other); }
};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    // Before Begin no hook runs inside AddComponent, so setting the id afterwards is early enough
    // for the first logged call.
    Recorder* Make(const std::string& id, Transform* parent = nullptr) {
        auto* r = scene().CreateObject(id, parent)->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
};

TEST_F(LifecycleTest, BeginCreatesEverythingThenStartsEverythingBeforeTheFirstUpdate) {
    Make("a");
    Make("b");
    EXPECT_TRUE(g_calls.empty()) << "nothing is created before Begin";
    scene().Begin();
    Step();
    // Create and enable run as a pair for each object, whereas start is a separate pass over all
    // objects, and so is update.
    std::vector<std::string> expected{"create a", "enable a", "create b", "enable b",
                                      "start a",  "start b",  "update a", "update b"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, SpawnSetsFieldsAndPoseBeforeCreation) {
    scene().Begin();
    // The callback adds the component and sets its field, and the pose is applied as well, before
    // OnCreate runs. Creation happens inside Spawn, so the probe can be read without a Step.
    GameObject* go = scene().Spawn([](GameObject& o) { o.AddComponent<Probe>()->value = 7; }, {1, 2, 3});
    auto* p = go->GetComponent<Probe>();
    EXPECT_EQ(p->seenAtCreate, 7);
    EXPECT_EQ(p->posAtCreate, Vector3(1, 2, 3));
    EXPECT_FALSE(p->started()) << "start waits for the next frame's start phase";
    Step();
    EXPECT_TRUE(p->started());
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedAtTheirFirstActivation) {
    Recorder* r = Make("sleeper");
    r->gameObject().SetActive(false);
    scene().Begin();
    Step();
    EXPECT_TRUE(g_calls.empty());
    r->gameObject().SetActive(true);
    Step();
    std::vector<std::string> expected{"create sleeper", "enable sleeper", "start sleeper", "update sleeper"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsUpdates) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", &parent->transform());
    scene().Begin();
    Step();
    g_calls.clear();
    parent->gameObject().SetActive(false);
    // The hooks run inside SetActive, with the parent before its child; no Step is needed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"disable p", "disable c"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    // The child's own flag is untouched by its parent. That is why activating the parent is enough
    // to enable the child again.
    EXPECT_TRUE(child->gameObject().activeSelf());
    int before = child->updates;
    Step(3);
    EXPECT_EQ(child->updates, before);
    parent->gameObject().SetActive(true);
    EXPECT_EQ(g_calls.back(), "enable c");
    Step();
    EXPECT_EQ(child->updates, before + 1);
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    Recorder* r = Make("d");
    r->SetEnabled(false);
    scene().Begin();
    Step();
    // Unlike an inactive object, a disabled component on an active object does get OnCreate at
    // Begin. Enabling it later must not create it a second time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create d"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create d", "enable d", "start d", "update d"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndNullsRefs) {
    Recorder* r = Make("x");
    scene().Begin();
    Step();
    // Taken while the object is alive. The raw pointer r stays usable only until the next Step,
    // after which the refs alone can be asked.
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(&r->gameObject());
    Destroy(&r->gameObject());
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(r->gameObject().destroyPending());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(g_calls.back(), "destroy x");
    // Passing true includes inactive objects, so a null result means that the recorder is gone and
    // not just hidden.
    EXPECT_EQ(scene().FindFirst<Recorder>(true), nullptr);
}

// Every third root and every other child of a container destroyed in one frame: what stays keeps its
// order everywhere (update order, roots, siblings, creation order), what went reads null, and the
// lists keep working for what is added afterwards.
TEST_F(LifecycleTest, ManyDestroyedInOneFrameLeaveTheRestInOrder) {
    GameObject* container = scene().CreateObject("container");
    std::vector<Recorder*> roots, children;
    for (int i = 0; i < 30; ++i)
        roots.push_back(Make("r" + std::to_string(i)));
    for (int i = 0; i < 10; ++i)
        children.push_back(Make("c" + std::to_string(i), &container->transform()));
    scene().Begin();
    Step();
    std::vector<Ref<Recorder>> gone;
    std::vector<Ref<Transform>> goneTransforms;
    // Filled in creation order, which is the order the scene's lists are compared with below.
    std::vector<std::string> staying;
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 0) {
            gone.emplace_back(roots[i]);
            goneTransforms.emplace_back(&roots[i]->transform());
            Destroy(&roots[i]->gameObject());
        } else {
            staying.push_back(roots[i]->id);
        }
    }
    std::vector<std::string> stayingChildren;
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) {
            gone.emplace_back(children[i]);
            Destroy(&children[i]->gameObject());
        } else {
            stayingChildren.push_back(children[i]->id);
        }
    }
    g_calls.clear();
    Step();
    for (auto& ref : gone)
        EXPECT_FALSE(ref);
    for (auto& ref : goneTransforms)
        EXPECT_FALSE(ref);
    // Ten of the 30 roots and five of the 10 children go, so 1 container + 20 + 5 = 26 objects
    // remain.
    EXPECT_EQ(scene().objectCount(), 1u + staying.size() + stayingChildren.size());

    std::vector<std::string> rootNames, childNames, found;
    // The container is a root as well but has no recorder, so it is left out of the comparison.
    for (Transform* t : scene().roots())
        if (t != &container->transform()) rootNames.push_back(t->gameObject().name);
    for (Transform* t : container->transform().children())
        childNames.push_back(t->gameObject().name);
    for (Recorder* r : scene().FindAll<Recorder>())
        found.push_back(r->id);
    EXPECT_EQ(rootNames, staying);
    EXPECT_EQ(childNames, stayingChildren);
    // The roots were all made before the children, so creation order is the surviving roots
    // followed by the surviving children.
    std::vector<std::string> all = staying;
    all.insert(all.end(), stayingChildren.begin(), stayingChildren.end());
    EXPECT_EQ(found, all);

    // Update order after the flush: the survivors as before, then one added later.
    for (Recorder* r : scene().FindAll<Recorder>())
        r->updates = 0;
    // With the counters reset above, the 25 survivors log one update each in the next Step, and
    // this newcomer must come after them.
    Make("late");
    g_calls.clear();
    Step();
    // Keeps only the update entries, since the newcomer also logs its creation and start. Calling
    // rfind with position 0 tests for a prefix, and 7 is the length of "update ".
    std::vector<std::string> updated;
    for (const std::string& call : g_calls)
        if (call.rfind("update ", 0) == 0) updated.push_back(call.substr(7));
    all.push_back("late");
    EXPECT_EQ(updated, all);
    // A second flush, of the late one and the container with what it has left.
    Destroy(container);
    Destroy(scene().Find("late"));
    Step();
    // Of 27 objects, the late one, the container and its five remaining children go, which leaves
    // the 20 roots.
    EXPECT_EQ(scene().objectCount(), staying.size());
    EXPECT_EQ(scene().FindAll<Recorder>().size(), staying.size());
}

// Hooks that run during the flush see the objects destroyed before them as gone.
TEST_F(LifecycleTest, RefsToObjectsDestroyedEarlierInTheFlushReadNull) {
    GameObject* first = scene().CreateObject("first");
    GameObject* second = scene().CreateObject("second");
    // Starts as true, so that only an OnDestroy that ran and read the ref as null can turn it
    // false.
    bool sawFirst = true;
    auto* watcher = second->AddComponent<Watcher>();
    watcher->other = first;
    watcher->sawOther = &sawFirst;
    scene().Begin();
    Step();
    // The order of these two calls matters: the watcher has to be destroyed after the object it
    // refers to.
    Destroy(first);
    Destroy(second);
    Step();
    EXPECT_FALSE(sawFirst);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, ObjectDestroyedAtCreationNeverStarts) {
    Recorder* r = Make("dup");
    scene().Begin();
    Step();
    // The Step above used up the first update of this recorder, so what follows in the list comes
    // from the spawned one alone.
    g_calls.clear();
    GameObject* go = scene().Spawn([](GameObject& o) { o.AddComponent<Recorder>()->id = "spawned"; });
    Destroy(go);
    Step();
    // Spawn has already created and enabled the object, so both are undone in the flush, but the
    // start phase passes it over.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create spawned", "enable spawned", "disable spawned",
                                                 "destroy spawned"}));
    EXPECT_TRUE(r->started());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Recorder* r = Make("y");
    auto* plain = r->gameObject().AddComponent<Plain>();
    scene().Begin();
    // Given a component instead of its object, Destroy removes just that component.
    Destroy(r);
    Step();
    ASSERT_EQ(scene().FindFirst<Plain>(), plain);
    EXPECT_EQ(plain->gameObject().GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveUnlessAsked) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    a->gameObject().SetActive(false);
    scene().Begin();
    EXPECT_EQ(scene().FindFirst<Recorder>(), b);
    // The inactive one was created first, so it wins as soon as inactive objects are included.
    EXPECT_EQ(scene().FindFirst<Recorder>(true), a);
    EXPECT_EQ(scene().FindAll<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(scene().FindIncludingInactive("a"), &a->gameObject());
}

TEST_F(LifecycleTest, GetComponentInChildrenSearchesDepthFirstAndSkipsInactive) {
    GameObject* root = scene().CreateObject("root");
    GameObject* c1 = scene().CreateObject("c1", &root->transform());
    GameObject* c2 = scene().CreateObject("c2", &root->transform());
    auto* hidden = c1->AddComponent<Plain>();
    auto* shown = c2->AddComponent<Plain>();
    c1->SetActive(false);
    // The search meets c1 first but skips it as inactive. These lookups work without Begin.
    EXPECT_EQ(root->GetComponentInChildren<Plain>(), shown);
    EXPECT_EQ(root->GetComponentInChildren<Plain>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Plain>(true).size(), 2u);
    // The search upwards begins at the object itself, so its own component is found before any of
    // a parent.
    EXPECT_EQ(c2->GetComponentInParent<Plain>(), shown);
}

TEST_F(LifecycleTest, TeardownRunsDisableAndDestroy) {
    Make("t");
    scene().Begin();
    Step();
    g_calls.clear();
    // Destroys the engine and its scene, so from here on only g_calls may be read.
    engine.reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"disable t", "destroy t"}));
}

}  // namespace
}  // namespace loam

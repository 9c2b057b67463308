/*
 * Records the callbacks that components receive and compares them with the order the engine should
 * keep through creation, activation, frames and destruction. Recorder writes to a list reached
 * through a global pointer, which the fixture sets for its own lifetime; Take empties that list,
 * so an expectation covers what happened since the previous Take. Other tests here cover handles
 * to destroyed objects and searches by tag, type and hierarchy. Step advances one frame, and
 * several results depend on how its 1/60 s adds up against the 0.02 s fixed step.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Tags.h"
#include "platform/core/World.h"
#include "platform/testing/EngineTest.h"

using namespace Engine;

namespace {

// Global because components are built by AddComponent and have no link to the fixture. Null
// outside a LifecycleTest.
std::vector<std::string>* journal = nullptr;

// Writes every callback it receives as "<label>.<Callback>".
class Recorder : public Behaviour {
public:
    Recorder() = default;
    explicit Recorder(std::string label) : label(std::move(label)) {}
    std::string label = "r";

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        // The fixture's destructor clears the pointer before its base class is torn down, so
        // callbacks arriving during that teardown are dropped instead of reaching a destroyed
        // list.
        if (journal) journal->push_back(label + "." + what);
    }
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { journal = &calls; }
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> calls;
    // Hands over the recorded calls and leaves an empty list behind. Tests also call it just to
    // discard the callbacks of their setup.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInEngineOrderAcrossFrames) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    // Both callbacks run inside AddComponent because the object is active. Start waits for the
    // next frame.
    EXPECT_EQ(Take(), (Calls{"a.OnCreate", "a.OnEnable"}));

    // First frame at 60 fps: no fixed step is due yet (0.0167 < 0.02).
    Step();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    Step();  // 0.033 s: one fixed step runs before Update
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    go->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));  // created and started once only

    Destroy(go);
    EXPECT_TRUE(Take().empty());  // destruction waits for the end of the frame
    Step();
    auto frame = Take();
    // Keeps `size() - 2` below from wrapping around. Only the last two entries are compared,
    // because the object still gets its normal callbacks in its final frame.
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[frame.size() - 2], "a.OnDisable");
    EXPECT_EQ(frame.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    // Creation depends on the object being active, while OnEnable also needs the component to be
    // enabled. Activating the object therefore gives OnCreate alone, and Start is held back until
    // the component is switched on.
    r->SetEnabled(false);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.OnCreate"}));
    Step();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
    Step();  // this frame has a fixed step, which Start precedes as well
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsUnderAnInactiveParentAreCreatedOnFirstActivation) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // The child's own flag stays true under an inactive parent; just its state in the hierarchy is
    // false. That is why activating the parent is enough to bring it up.
    auto* child = GameObject::Create("Child", &parent->Transform());
    child->AddComponent<Recorder>("child");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_TRUE(Take().empty());

    parent->AddComponent<Recorder>("parent");
    // The child's component was added first, yet the parent's callbacks come first: activation
    // walks down the hierarchy and finishes one object before going on to its children.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"parent.OnCreate", "parent.OnEnable", "child.OnCreate", "child.OnEnable"}));

    // Re-parenting under an inactive object disables, back under an active one enables.
    auto* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    child->Transform().SetParent(&inactive->Transform());
    EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
    // A null parent makes the child a root object, which leaves its own active flag in charge. It
    // was created before, so OnCreate does not run again.
    child->Transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"child.OnEnable"}));
}

// Deactivates its own object while it is being created.
class SelfDeactivator : public Behaviour {
public:
    // Runs in the middle of the SetActive(true) that triggered the creation, so the activation is
    // undone while later components are still waiting.
    void OnCreate() override { GameObject().SetActive(false); }
};

TEST_F(LifecycleTest, ComponentDeactivatingItsObjectDuringCreationStopsTheRest) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<SelfDeactivator>();
    go->AddComponent<Recorder>("second");
    // Components are created in the order they were added. The first one switches the object off,
    // so "second" gets neither OnCreate nor OnEnable, nor a Start in the next frame.
    go->SetActive(true);
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsNullThroughHandles) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", &parent->Transform());
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childComponent = child->AddComponent<Recorder>("child");

    // The delay is counted in seconds: after 0.4 s both handles are still valid, and after 0.6 s
    // in total the parent and its child are gone.
    Destroy(parent, 0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childComponent);
    StepSeconds(0.2f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent) << "children go with their parent";
    EXPECT_EQ(FindObject("Child"), nullptr);

    auto* lone = GameObject::Create("Lone");
    Ref<Recorder> component = lone->AddComponent<Recorder>("lone");
    // Destroying a component leaves its object alive, unlike destroying the object, which takes
    // the components along.
    Destroy(component.Get());
    Step();
    EXPECT_FALSE(component);
    EXPECT_EQ(lone->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(lone->IsAlive());
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlierTypesFirst) {
    struct Early : Recorder {
        Early() : Recorder("early") {}
        // Lower values run earlier. This component is created second, so creation order alone
        // would put it last. The order applies within a phase: both Starts come before the first
        // Update.
        int ExecutionOrder() const override { return -100; }
    };
    GameObject::Create("A")->AddComponent<Recorder>("late");
    GameObject::Create("B")->AddComponent<Early>();
    Take();
    Step();
    EXPECT_EQ(Take(), (Calls{"early.Start", "late.Start", "early.Update", "late.Update", "early.LateUpdate",
                             "late.LateUpdate"}));
}

// What one component's Update does to others during the pass: one switched on ahead of it waits for the next
// frame, one switched on behind it runs, one switched off or destroyed behind it does not. A component without
// an Update of its own does not disturb the order either.
TEST_F(LifecycleTest, ComponentsSwitchedDuringAPassRunWhenTheirTurnComesAfterTheSwitch) {
    struct Switcher : Recorder {
        explicit Switcher(std::string label) : Recorder(std::move(label)) {}
        std::vector<std::function<void()>> onUpdate;
        void Update() override {
            Recorder::Update();
            // Empties the list before running it, so the actions happen in one frame and are not
            // repeated in the next. An action may also set `onUpdate` anew without disturbing this
            // loop.
            for (auto& act : std::exchange(onUpdate, {})) act();
        }
    };
    struct Silent : Behaviour {};
    // Creation order gives the update order here, so the names tell where a component stands
    // relative to "switcher" in the pass.
    auto make = [](const char* label) { return GameObject::Create(label)->AddComponent<Switcher>(label); };
    Switcher* ahead = make("ahead");
    GameObject::Create("Silent")->AddComponent<Silent>();
    Switcher* switcher = make("switcher");
    Switcher* stopped = make("stopped");
    Switcher* started = make("started");
    Switcher* destroyed = make("destroyed");
    // Gets Start over with for all of them, so the frames under test differ only through the
    // switches.
    Step();
    ahead->SetEnabled(false);
    started->SetEnabled(false);
    Take();
    switcher->onUpdate = {[&] { ahead->SetEnabled(true); }, [&] { stopped->SetEnabled(false); },
                          [&] { started->SetEnabled(true); }, [&] { DestroyImmediate(destroyed); }};
    auto updatesOfAFrame = [&] {
        Step();
        Calls updates;
        // The dot in ".Update" matters: it keeps out FixedUpdate and LateUpdate, which end in
        // "Update" as well.
        for (const std::string& call : Take())
            if (call.ends_with(".Update")) updates.push_back(call);
        return updates;
    };
    // "ahead" is enabled after its place in the pass has gone by, so it first shows up in the
    // second frame. "started" lies behind the switcher and still gets its turn in this one.
    EXPECT_EQ(updatesOfAFrame(), (Calls{"switcher.Update", "started.Update"}));
    EXPECT_EQ(updatesOfAFrame(), (Calls{"ahead.Update", "switcher.Update", "started.Update"}));
}

TEST_F(LifecycleTest, SearchesSeeActiveObjectsOnlyAndUndefinedTagsThrow) {
    auto* a = GameObject::Create("A");
    a->SetTag("Player");
    a->AddComponent<Recorder>();
    auto* b = GameObject::Create("B");
    b->SetTag("Player");
    b->SetActive(false);

    EXPECT_EQ(FindWithTag("Player"), a);
    EXPECT_EQ(FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), a->GetComponent<Recorder>());
    // An unknown tag is an error even for a search or a comparison, so a misspelt tag can't pass
    // for "nothing found".
    EXPECT_THROW(FindWithTag("NoSuchTag"), UndefinedTagError);
    EXPECT_THROW(a->SetTag("NoSuchTag"), UndefinedTagError);
    EXPECT_THROW((void)a->CompareTag("NoSuchTag"), UndefinedTagError);
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the call above leaves out.
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
}

// Tag searches keep creation order whatever order the tags were given in, and follow retagging, copies and
// destruction.
TEST_F(LifecycleTest, TagSearchesFollowRetaggingCopiesAndDestructionInCreationOrder) {
    auto* first = GameObject::Create("First");
    auto* second = GameObject::Create("Second");
    // Tagged in reverse of creation order on purpose: a search that listed objects in tagging
    // order would return second before first.
    second->SetTag("Player");
    first->SetTag("Player");
    EXPECT_EQ(FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{first, second}));
    EXPECT_EQ(FindWithTag("Player"), first);

    first->SetTag("Respawn");
    EXPECT_EQ(FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{second}));
    EXPECT_EQ(FindWithTag("Respawn"), first);
    GameObject* copy = Instantiate(*second);
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{second, copy}));
    second->SetTag("Untagged");
    // Compares just the last entry, so other untagged objects created earlier do not matter.
    EXPECT_EQ(FindGameObjectsWithTag("Untagged").back(), second);

    // The copy must vanish from the search at once, before the end of the frame. The Step and
    // retagging that follow check that the lookup is still right afterwards.
    DestroyImmediate(copy);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    Step();
    second->SetTag("Player");
    EXPECT_EQ(FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{second}));
    EXPECT_EQ(FindGameObjectsWithTag("Respawn"), (std::vector<GameObject*>{first}));
}

TEST_F(LifecycleTest, ComponentSearchesInChildrenAndParentsFollowHierarchyOrder) {
    auto* root = GameObject::Create("Root");
    auto* first = GameObject::Create("First", &root->Transform());
    auto* deep = GameObject::Create("Deep", &first->Transform());
    auto* second = GameObject::Create("Second", &root->Transform());
    auto* deepRecorder = deep->AddComponent<Recorder>("deep");
    auto* secondRecorder = second->AddComponent<Recorder>("second");

    // The search goes depth first: Deep, below First, is reached before Second although it lies
    // one level further down.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deepRecorder);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{deepRecorder, secondRecorder}));
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), deepRecorder);
    // Find takes a path relative to the transform and leaves out its own name, while FindObject's
    // path starts with the root object's name.
    EXPECT_EQ(root->Transform().Find("First/Deep"), &deep->Transform());
    EXPECT_EQ(FindObject("Root/First/Deep"), deep);

    deep->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), secondRecorder);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deepRecorder);
    EXPECT_EQ(deepRecorder->ToString(), "Deep (Recorder)");
}

}  // namespace

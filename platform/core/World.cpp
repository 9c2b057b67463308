/*
 * Owns the game objects of a world and drives their components from creation through the frame
 * passes to destruction. Step advances the clocks, runs starts, fixed steps, updates and late
 * updates, then handles due destroys and scene changes. Destruction only marks objects dead and
 * unlinks them; CollectGarbage frees them later, so raw pointers held by running loops stay valid
 * meanwhile. Callbacks can create, disable or destroy objects, so much of the code copies lists,
 * holds Refs and checks state again after a call. The current world is a global that Step and the
 * destructor set and then restore.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Tags.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"

namespace Engine {

namespace {
World* current = nullptr;

// Lists an object before its descendants, so callbacks that follow this order reach parents first.
void Preorder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.Transform().Children()) Preorder(child->GameObject(), out);
}
}  // namespace

World::World() : random(5489u) {
    // Remembered so that the destructor can hand the role of current world back.
    previous = current;
    current = this;
    routines = std::make_unique<RoutineScheduler>(*this);
    invokes = std::make_unique<InvokeScheduler>();
    scenes = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // If another world is current, it stays so afterwards; otherwise the one from before this
    // world's construction returns.
    World* outer = current == this ? previous : current;
    current = this;
    // Objects go first, with their disable and destroy steps, while the modules they talk to still exist.
    std::vector<GameObject*> roots;
    // Gathered before anything is destroyed, because a destroy callback may create objects and so
    // grow the list.
    for (GameObject* go : objects)
        if (go->IsAlive() && !go->Transform().Parent()) roots.push_back(go);
    for (GameObject* go : roots) DestroyObjectNow(*go);
    needsCompaction = true;
    CollectGarbage();
    routines.reset();
    moduleOrder.clear();
    modules.clear();
    scenes.reset();
    // Commits after objects and modules are gone, so values they stored while shutting down are
    // included.
    if (store) store->Commit();
    current = outer;
}

World& World::Current() {
    if (!current) throw std::logic_error("No engine world is running.");
    return *current;
}

bool World::HasCurrent() { return current != nullptr; }

void World::SetStore(std::unique_ptr<KeyValueStore> newStore) {
    if (store) store->Commit();
    store = std::move(newStore);
}

KeyValueStore& World::Store() {
    if (!store) throw std::logic_error("The world has no key-value store.");
    return *store;
}

KeyValueStore& Store() { return World::Current().Store(); }

// ----- objects -----------------------------------------------------------------------------------------

GameObject* World::NewObject(std::string name, Transform* parent, bool constructing) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->world = this;
    go->transform = std::make_unique<Engine::Transform>();
    go->transform->gameObject = go;
    go->constructing = constructing;
    go->scene = parent ? parent->GameObject().scene : &scenes->ActiveScene();
    if (parent) {
        go->transform->parent = parent;
        // Linked directly rather than through SetParent, so no parent change is announced. The new
        // transform is dirty from the start and needs no marking.
        parent->children.push_back(go->transform.get());
    }
    // An object under construction stays inactive even below an active parent, which holds back
    // its components' callbacks until FinishConstruction.
    go->activeInHierarchy = go->activeSelf && !constructing && (!parent || parent->GameObject().activeInHierarchy);
    objects.push_back(go);
    objectsByTag[go->tag].push_back(go);
    ownedObjects.push_back(std::move(owned));
    return go;
}

const std::vector<GameObject*>& World::ObjectsTagged(std::string_view tag) const {
    // Gives an unknown tag an empty list that outlives the call, as the result is a reference.
    static const std::vector<GameObject*> none;
    auto found = objectsByTag.find(tag);
    return found == objectsByTag.end() ? none : found->second;
}

void World::Retag(GameObject& object, std::string_view previous) {
    // The object must already carry its new tag; the old one comes in as the argument.
    if (auto old = objectsByTag.find(previous); old != objectsByTag.end()) std::erase(old->second, &object);
    // Instance ids grow with creation, so they keep each list in the order of the object list.
    std::vector<GameObject*>& tagged = objectsByTag[object.tag];
    auto at = std::upper_bound(tagged.begin(), tagged.end(), object.InstanceId(),
                               [](int id, const GameObject* other) { return id < other->InstanceId(); });
    tagged.insert(at, &object);
}

void World::FinishConstruction(GameObject& root) {
    // The flag must be cleared first, because UpdateActivation counts an object under construction
    // as inactive.
    root.constructing = false;
    UpdateActivation(root);
}

void World::Register(Component& component) {
    component.creationSequence = ++nextCreationSequence;
    // All components of one concrete type share this entry, so what RunPass learns from one
    // applies to the rest. The component must be fully constructed by now, or typeid would name a
    // base class.
    component.callbacksEmptyForType = &callbacksEmptyByType[std::type_index(typeid(component))];
    components.push_back(&component);
    SortedInsert(component);
}

void World::SortedInsert(Component& component) {
    int order = component.ExecutionOrder();
    // upper_bound places a component after those of equal order, so ties run in order of
    // registration: adding 0 to 0, 0, 10 inserts at index 2.
    auto it = std::upper_bound(updateOrder.begin(), updateOrder.end(), order,
                               [](int o, Component* c) { return o < c->ExecutionOrder(); });
    updateOrder.insert(it, &component);
}

void World::RefreshHierarchyFlags(GameObject& object, bool parentActive, std::vector<GameObject*>& turnedOn,
                                  std::vector<GameObject*>& turnedOff) {
    bool active = parentActive && object.activeSelf && !object.constructing && object.IsAlive();
    // Only objects whose state flips are listed, yet the walk goes on below the unchanged ones
    // too.
    if (active != object.activeInHierarchy) {
        object.activeInHierarchy = active;
        (active ? turnedOn : turnedOff).push_back(&object);
    }
    for (Transform* child : object.Transform().Children())
        RefreshHierarchyFlags(child->GameObject(), active, turnedOn, turnedOff);
}

void World::UpdateActivation(GameObject& root) {
    GameObject* parent = root.ParentObject();
    std::vector<GameObject*> turnedOn, turnedOff;
    // All flags in the subtree are settled before the first callback runs, so callbacks see the
    // final state. Objects turned off are told before those turned on.
    RefreshHierarchyFlags(root, !parent || parent->activeInHierarchy, turnedOn, turnedOff);

    std::vector<Ref<GameObject>> off(turnedOff.begin(), turnedOff.end());
    for (auto& ref : off) {
        GameObject* go = ref.Get();
        // An earlier callback may have destroyed the object or switched it on again; then there is
        // nothing to disable.
        if (!go || go->activeInHierarchy) continue;
        routines->StopAllOn(*go);
        // Indexed, with the size read each round, because a callback may add components and move
        // the vector's storage.
        for (std::size_t i = 0; i < go->components.size(); ++i) NotifyDisabled(*go->components[i]);
    }
    std::vector<Ref<GameObject>> on(turnedOn.begin(), turnedOn.end());
    for (auto& ref : on) {
        GameObject* go = ref.Get();
        // A callback may have deactivated or destroyed an object further down: it then stays as it is now.
        for (std::size_t i = 0; go && go->IsAlive() && go->activeInHierarchy && i < go->components.size(); ++i)
            NotifyCreatedAndEnabled(*go->components[i]);
    }
}

// Runs OnCreate once, even for a disabled component on an active object, then OnEnable if it is
// enabled. Start is only queued here and runs in RunPendingStarts.
void World::NotifyCreatedAndEnabled(Component& c) {
    if (!c.IsAlive() || !c.gameObject->activeInHierarchy) return;
    if (!c.created) {
        c.created = true;
        GuardedCall([&] { c.OnCreate(); });
        // OnCreate may have destroyed the component or deactivated its object, so both are checked
        // again before enabling.
        if (!c.IsAlive() || !c.gameObject->activeInHierarchy) return;
    }
    if (c.IsEnabled() && !c.enableNotified) {
        // Set before the call, so a nested activation from within OnEnable does not announce it
        // twice.
        c.enableNotified = true;
        GuardedCall([&] { c.OnEnable(); });
        // Matters when a component that has already started is enabled again; a new one joins
        // after its Start.
        JoinPasses(c);
        if (!c.started && !c.startQueued && c.IsAlive()) {
            c.startQueued = true;
            pendingStart.emplace_back(&c);
        }
    }
}

void World::NotifyDisabled(Component& c) {
    if (!c.IsAlive() || !c.enableNotified) return;
    // Cleared before OnDisable, so a nested deactivation does not call it again.
    c.enableNotified = false;
    LeavePasses(c);
    GuardedCall([&] { c.OnDisable(); });
}

void World::OnReparented(GameObject& object) {
    std::vector<GameObject*> subtree;
    Preorder(object, subtree);
    // The whole subtree takes the parent's scene. An object detached to the root keeps the scene
    // it had.
    if (GameObject* parent = object.ParentObject())
        for (GameObject* go : subtree) go->scene = parent->scene;
    UpdateActivation(object);
    std::vector<Ref<Component>> notified;
    for (GameObject* go : subtree)
        for (auto& c : go->components) notified.emplace_back(c.get());
    // Runs after the activation callbacks, which may have destroyed some components; their Refs
    // then read as null.
    for (auto& ref : notified)
        if (Component* c = ref.Get()) GuardedCall([&] { c->OnTransformParentChanged(); });
}

// ----- lifetime ----------------------------------------------------------------------------------------

void World::Destroy(Object* target, float delaySeconds) {
    if (!IsAlive(target)) return;
    if (dynamic_cast<Engine::Transform*>(target)) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.");
        return;
    }
    // Due times use scaled game time: a delay of 2 asked for at 10 is due at 12, and a time scale
    // of zero holds it back. Without a delay the target goes when pending destroys are next
    // processed.
    pendingDestroy.push_back({Ref<Object>(target), time.gameTime + std::max(delaySeconds, 0.0f)});
}

void World::DestroyImmediate(Object* target) {
    if (!IsAlive(target)) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Engine::Transform*>(c)) {
            Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.");
            return;
        }
        DestroyComponentNow(*c);
    }
}

void World::DestroyObjectNow(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<GameObject*> subtree;
    Preorder(object, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());

    // Disable steps first (as a deactivation), then destroy steps, then the handles read as null.
    object.constructing = true;
    UpdateActivation(object);
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go) continue;
        routines->StopAllOn(*go);
        for (std::size_t i = 0; i < go->components.size(); ++i) {
            Component& c = *go->components[i];
            // OnDestroy pairs with OnCreate: a component that never became active gets neither.
            if (c.IsAlive() && c.created) GuardedCall([&] { c.OnDestroy(); });
        }
    }
    // Marking waits until the whole subtree has had its destroy callbacks, so these can still
    // reach one another's objects. The raw pointers hold because memory is freed only in
    // CollectGarbage.
    for (GameObject* go : subtree) {
        for (auto& c : go->components) {
            LeavePasses(*c);
            c->MarkDestroyed();
        }
        go->transform->MarkDestroyed();
        go->MarkDestroyed();
    }
    // Only the root is unlinked from outside; links within the subtree go with it.
    if (Transform* parent = object.Transform().Parent()) parent->RemoveChild(&object.Transform());
    object.transform->parent = nullptr;
    needsCompaction = true;
}

void World::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) return;
    NotifyDisabled(component);
    if (component.created) GuardedCall([&] { component.OnDestroy(); });
    // Cancelled after the callbacks, so a routine or invoke started in OnDisable or OnDestroy ends
    // too.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        routines->StopAll(*behaviour);
        invokes->CancelAll(*behaviour);
    }
    LeavePasses(component);
    component.MarkDestroyed();
    needsCompaction = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.Transform().Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    std::vector<GameObject*> subtree;
    Preorder(object, subtree);
    // Children move along with the root. DestroySceneObjects selects by scene, so unloading
    // another scene passes them over.
    for (GameObject* go : subtree) go->scene = &scenes->PersistentScene();
}

void World::DestroySceneObjects(Scene& scene) {
    // Modules are told first, while the scene's objects still exist.
    for (WorldModule* module : ModulesNow()) module->SceneUnloading(scene);
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objects)
        if (go->IsAlive() && go->scene == &scene && !go->Transform().Parent()) roots.emplace_back(go);
    for (auto& ref : roots)
        if (GameObject* go = ref.Get()) DestroyObjectNow(*go);
    invokes->DropDead();
}

void World::ProcessPendingDestroys() {
    // Destroy steps may ask for more destruction; what is due is handled in this frame.
    for (int pass = 0; pass < 8 && !pendingDestroy.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : pendingDestroy) (entry.dueTime <= time.gameTime ? due : later).push_back(entry);
        if (due.empty()) break;
        // Put back before the callbacks run, so their new requests are added to this list and not
        // overwritten.
        pendingDestroy = std::move(later);
        for (auto& entry : due)
            if (Object* target = entry.target.Get()) DestroyImmediate(target);
    }
}

void World::CollectGarbage() {
    if (!needsCompaction) return;
    needsCompaction = false;
    auto dead = [](auto* o) { return !o->IsAlive(); };
    // The lists of raw pointers are cleared before the owners below free the memory, since the
    // test reads each object.
    std::erase_if(components, dead);
    std::erase_if(updateOrder, dead);
    std::erase_if(objects, dead);
    for (auto& [tag, tagged] : objectsByTag) std::erase_if(tagged, dead);
    for (auto& go : ownedObjects)
        if (go->IsAlive()) std::erase_if(go->components, [](auto& c) { return !c->IsAlive(); });
    std::erase_if(ownedObjects, [](auto& go) { return !go->IsAlive(); });
}

// ----- frame loop --------------------------------------------------------------------------------------

void World::RunPendingStarts() {
    while (!pendingStart.empty()) {
        // The queue is moved out because a Start may queue more components; the outer loop runs
        // those in the same call.
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            return a && b && a->ExecutionOrder() < b->ExecutionOrder();
        });
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the component is skipped as inactive, so enabling it later can queue
            // it again.
            c->startQueued = false;
            if (c->started || !c->IsActiveAndEnabled()) continue;
            c->started = true;
            GuardedCall([&] { c->Start(); });
            // Only now does it count as started, which the update passes require.
            JoinPasses(*c);
        }
    }
}

template <class F>
void World::ForEachRunnable(F&& call) {
    // Walks a copy, since a callback may register components and shift the live list.
    auto snapshot = updateOrder;
    for (Component* c : snapshot) {
        if (!c->IsAlive() || !c->started || !c->gameObject->activeInHierarchy || !c->IsEnabled()) continue;
        GuardedCall([&] { call(*c); });
    }
}

void World::JoinPasses(Component& c) {
    // Needs both Start done and OnEnable sent. It is called after either one, and whichever comes
    // last adds the component.
    if (!c.IsAlive() || !c.started || !c.enableNotified) return;
    for (std::uint8_t pass : {Component::FixedUpdatePass, Component::UpdatePass, Component::LateUpdatePass}) {
        // Skips passes it is already listed in and those its type is known to leave empty.
        if ((c.passesListed & pass) || (*c.callbacksEmptyForType & pass)) continue;
        ListOf(pass).Insert(c);
        c.passesListed |= pass;
    }
}

void World::LeavePasses(Component& c) {
    for (std::uint8_t pass : {Component::FixedUpdatePass, Component::UpdatePass, Component::LateUpdatePass})
        if (c.passesListed & pass) ListOf(pass).Remove(c);
    c.passesListed = 0;
}

PassList& World::ListOf(std::uint8_t pass) {
    switch (pass) {
        case Component::FixedUpdatePass: return fixedUpdatePass;
        case Component::UpdatePass: return updatePass;
        default: return lateUpdatePass;
    }
}

template <class F>
void World::RunPass(std::uint8_t pass, F&& call) {
    PassList& list = ListOf(pass);
    list.Walk([&](Component& c) {
        // Checked again at each component, as an earlier callback in the same pass may have
        // changed its state.
        if (!(*c.callbacksEmptyForType & pass) && c.IsAlive() && c.started && c.gameObject->activeInHierarchy &&
            c.IsEnabled()) {
            GuardedCall([&] { call(c); });
            // The base class's empty callback ran: no component of this type has anything to run in the pass.
            if (c.callbacksFoundEmpty & pass) *c.callbacksEmptyForType |= pass;
        }
        // Once a type is found empty for this pass, its components drop out of the list as the
        // walk reaches them.
        if ((*c.callbacksEmptyForType & pass) && (c.passesListed & pass)) {
            list.Remove(c);
            c.passesListed &= static_cast<std::uint8_t>(~pass);
        }
    });
}

void World::RunFixedSteps() {
    constexpr double epsilon = 1e-7;
    // With a step of 0.02 and game time at 0.05, steps run at 0.02 and 0.04, and the remaining
    // 0.01 carries over to later frames. The small tolerance keeps a step that is due right now
    // from being put off by rounding.
    while (time.fixedTime + time.fixedDeltaTime <= time.gameTime + epsilon) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunPendingStarts();
        RunPass(Component::FixedUpdatePass, [](Component& c) { c.FixedUpdate(); });
        // Modules step after the FixedUpdate callbacks and before routines waiting for the fixed
        // step, which therefore see the result.
        for (WorldModule* module : ModulesNow()) module->FixedStep(time.fixedDeltaTime);
        routines->ResumeFixed();
        time.inFixedStep = false;
    }
}

void World::Step(float realDeltaSeconds) {
    World* outer = current;
    current = this;
    inFrame = true;

    float real = std::max(realDeltaSeconds, 0.0f);
    // The cap limits how many fixed steps a long frame causes. A frame of 0.5 s with a cap of 1/3
    // and scale 1 advances game time by about 0.333, while unscaled and real time take the full
    // 0.5.
    float scaled = std::min(real, time.maximumDeltaTime) * time.timeScale;
    ++time.frameCount;
    time.realtime += real;
    time.unscaledTime += real;
    time.unscaledDeltaTime = real;
    time.deltaTime = scaled;
    time.gameTime += scaled;

    RunPendingStarts();
    RunFixedSteps();
    // Components queued during the fixed steps get their Start before the first Update.
    RunPendingStarts();
    RunPass(Component::UpdatePass, [](Component& c) { c.Update(); });
    routines->ResumeFrame();
    invokes->Run(time.gameTime);
    for (WorldModule* module : ModulesNow()) module->AfterUpdate(scaled);
    RunPass(Component::LateUpdatePass, [](Component& c) { c.LateUpdate(); });
    routines->ResumeEndOfFrame();
    for (WorldModule* module : ModulesNow()) module->EndOfFrame(scaled);
    // Destroys, scene changes and freeing wait until the passes are over, so no walk over
    // components is under way.
    ProcessPendingDestroys();
    scenes->Advance();
    CollectGarbage();
    if (store) store->Commit();

    inFrame = false;
    current = outer;
}

// ----- application notices -----------------------------------------------------------------------------

void World::NotifyApplicationPause(bool paused) {
    ForEachRunnable([&](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyApplicationFocus(bool focused) {
    ForEachRunnable([&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::NotifyApplicationQuit() {
    ForEachRunnable([](Component& c) { c.OnApplicationQuit(); });
    // Commits after the callbacks, so values they store on quitting are included.
    if (store) store->Commit();
}

// ----- free functions ----------------------------------------------------------------------------------

void Destroy(Object* target, float delaySeconds) { World::Current().Destroy(target, delaySeconds); }
void DestroyImmediate(Object* target) { World::Current().DestroyImmediate(target); }
void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().DontDestroyOnLoad(*object);
}

GameObject* FindWithTag(std::string_view tag) {
    TagTable::Require(tag);
    for (GameObject* go : World::Current().ObjectsTagged(tag))
        if (go->IsAlive() && go->ActiveInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    TagTable::Require(tag);
    std::vector<GameObject*> found;
    for (GameObject* go : World::Current().ObjectsTagged(tag))
        if (go->IsAlive() && go->ActiveInHierarchy()) found.push_back(go);
    return found;
}

GameObject* FindObject(std::string_view nameOrPath) {
    // Without a slash, find returns npos and the whole text is the name. "Body/Head" gives "Body"
    // and counts as a path.
    std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
    bool isPath = first.size() != nameOrPath.size();
    for (GameObject* go : World::Current().Objects()) {
        if (!go->IsAlive() || !go->ActiveInHierarchy() || go->Name() != first) continue;
        if (!isPath) return go;
        // A path must begin at a root, while a plain name matches at any depth. If one root lacks
        // the rest of the path, the search moves on to the next of that name.
        if (go->Transform().Parent()) continue;
        Transform* found = go->Transform().Find(nameOrPath.substr(first.size() + 1));
        if (found && found->GameObject().ActiveInHierarchy()) return &found->GameObject();
    }
    return nullptr;
}

}  // namespace Engine

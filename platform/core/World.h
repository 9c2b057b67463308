#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CopyContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/PassList.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/WorldModule.h"

namespace Engine {

class KeyValueStore;
class RoutineScheduler;
class InvokeScheduler;
class SceneManager;
class Scene;

// One running engine instance: its objects, clocks, random generator, store, scenes and modules, and the
// frame loop that drives them. Exactly one world is current at a time; the static facades (Time, Random,
// Debug, searches) read the current one.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Runs one frame of the given real duration (see the frame order in the engine's README).
    void Step(float realDeltaSeconds);
    bool InFrame() const { return inFrame; }

    TimeState& Clock() { return time; }
    std::mt19937& RandomGenerator() { return random; }
    SceneManager& Scenes() { return *scenes; }
    RoutineScheduler& Routines() { return *routines; }
    InvokeScheduler& Invokes() { return *invokes; }

    // Throws when no store was set (the executable and the test fixture set one).
    KeyValueStore& Store();
    void SetStore(std::unique_ptr<KeyValueStore> newStore);

    // The module of that type, created on first use.
    template <class M>
    M& Module();
    template <class M>
    M* FindModule() const;

    // Live objects and components in creation order (including inactive ones).
    const std::vector<GameObject*>& Objects() const { return objects; }
    const std::vector<Component*>& ComponentsInCreationOrder() const { return components; }
    // The live objects carrying the tag, in creation order (including inactive ones).
    const std::vector<GameObject*>& ObjectsTagged(std::string_view tag) const;
    // Counts the layer changes of its objects, so that whoever follows layers need not read every object's.
    std::uint64_t LayerChanges() const { return layerChanges; }

    // Lifetime.
    void Destroy(Object* target, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every object of the scene at once (scene unload).
    void DestroySceneObjects(Scene& scene);

    // Application notices from the platform.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationQuit();

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend GameObject* Instantiate(const Template&, const glm::vec3&, const glm::quat&, Transform*);
    friend GameObject* Instantiate(const GameObject&, Transform*);
    friend GameObject* Instantiate(const GameObject&, const glm::vec3&, const glm::quat&, Transform*);

    GameObject* NewObject(std::string name, Transform* parent, bool constructing);
    void FinishConstruction(GameObject& root);
    void Register(Component& component);
    // Recomputes active-in-hierarchy below the object and runs the enable and disable steps that follow.
    void UpdateActivation(GameObject& root);
    void RefreshHierarchyFlags(GameObject& object, bool parentActive, std::vector<GameObject*>& turnedOn,
                               std::vector<GameObject*>& turnedOff);
    void OnReparented(GameObject& object);
    // Moves the object from the list of its previous tag to the list of its present one.
    void Retag(GameObject& object, std::string_view previous);
    GameObject* CopyHierarchy(const GameObject& original, Transform* parent, bool isRoot, Detail::CopyContext& copies);
    void NotifyCreatedAndEnabled(Component& component);
    void NotifyDisabled(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunPendingStarts();
    template <class F>
    void ForEachRunnable(F&& call);
    // The pass lists follow what may run: a component joins them once started and enabled on an active object,
    // and leaves them when disabled, deactivated or destroyed.
    void JoinPasses(Component& component);
    void LeavePasses(Component& component);
    PassList& ListOf(std::uint8_t pass);
    template <class F>
    void RunPass(std::uint8_t pass, F&& call);
    void RunFixedSteps();
    void ProcessPendingDestroys();
    void CollectGarbage();
    void SortedInsert(Component& component);
    // The modules of this moment: a module first used inside a hook joins the list without disturbing the walk.
    std::vector<WorldModule*> ModulesNow() const { return moduleOrder; }

    TimeState time;
    std::mt19937 random;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<InvokeScheduler> invokes;

    std::vector<std::unique_ptr<GameObject>> ownedObjects;
    std::vector<GameObject*> objects;
    // The objects by tag, each list in creation order: searches by tag run per frame (the main camera).
    std::map<std::string, std::vector<GameObject*>, std::less<>> objectsByTag;
    std::uint64_t layerChanges = 0;
    std::vector<Component*> components;
    std::vector<Component*> updateOrder;  // by execution order, then creation order
    PassList fixedUpdatePass, updatePass, lateUpdatePass;
    std::unordered_map<std::type_index, std::uint16_t> callbacksEmptyByType;
    std::vector<Ref<Component>> pendingStart;
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    std::vector<PendingDestroy> pendingDestroy;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    bool needsCompaction = false;

    std::unordered_map<std::type_index, std::unique_ptr<WorldModule>> modules;
    std::vector<WorldModule*> moduleOrder;

    long long nextCreationSequence = 0;
    bool inFrame = false;
    World* previous = nullptr;
};

template <class M>
M& World::Module() {
    auto key = std::type_index(typeid(M));
    auto it = modules.find(key);
    if (it != modules.end()) return static_cast<M&>(*it->second);
    auto owned = std::make_unique<M>(*this);
    M& ref = *owned;
    modules.emplace(key, std::move(owned));
    moduleOrder.push_back(&ref);
    std::stable_sort(moduleOrder.begin(), moduleOrder.end(),
                     [](WorldModule* a, WorldModule* b) { return a->Priority() < b->Priority(); });
    return ref;
}

template <class M>
M* World::FindModule() const {
    auto it = modules.find(std::type_index(typeid(M)));
    return it == modules.end() ? nullptr : static_cast<M*>(it->second.get());
}

// Lifetime of objects in the current world.
void Destroy(Object* target, float delaySeconds = 0.0f);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(GameObject* object);

// Searches over the active objects of the current world, in creation order. Kept objects are included.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : World::Current().ComponentsInCreationOrder()) {
        if (!c->IsAlive()) continue;
        if (!includeInactive && !c->GameObject().ActiveInHierarchy()) continue;
        if (auto typed = dynamic_cast<T*>(c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Component* c : World::Current().ComponentsInCreationOrder()) {
        if (!c->IsAlive()) continue;
        if (!includeInactive && !c->GameObject().ActiveInHierarchy()) continue;
        if (auto typed = dynamic_cast<T*>(c)) found.push_back(typed);
    }
    return found;
}

// First active object with the tag; throws UndefinedTagError for an undeclared tag.
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
// First active object with the name, or with the path of names from a root ("Canvas/Panel").
GameObject* FindObject(std::string_view nameOrPath);

}  // namespace Engine

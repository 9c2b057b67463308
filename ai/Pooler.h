#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace App::AI {

// A fixed set of scene-authored items. An item is in the pool while it hangs under the pool's hidden holder
// and out of it while it is a root object of the scene: hiding is done by re-parenting, so the pool never
// destroys an item. The items are the pooler's active children when its creation step runs, so a scene
// builds them before the pooler component, or builds the whole pool from a template.
template <class T>
class Pooler : public Engine::Behaviour {
    static_assert(std::is_base_of_v<Engine::Component, T>, "a pool holds components of its items");

public:
    // Makes the hidden holder "PooledItems" and takes in every active T below the pooler.
    void OnCreate() override;

    // One item of the pool picked at random, moved to the scene root and activated if something deactivated
    // it while it was pooled (taking an item out must show it); null when the pool is empty.
    virtual T* Pop();
    // Puts the item into the pool, owned or not.
    void Push(T* item);

    bool OwningItem(const T* item) const { return Contains(allItems, item); }
    bool IsEmpty() const { return Count() == 0; }
    // Items in the pool; destroyed ones no longer count.
    int Count() const;
    // The live items the pool owns, in or out of it.
    std::vector<T*> AllItems() const;
    Engine::Transform* ParentForUnused() const { return parentForUnused.Get(); }

private:
    static bool Contains(const std::vector<Engine::Ref<T>>& items, const T* item);
    static void DropDestroyed(std::vector<Engine::Ref<T>>& items) { std::erase(items, nullptr); }

    // Sets in the order items came in, so that a seeded run picks the same items.
    std::vector<Engine::Ref<T>> allItems;
    std::vector<Engine::Ref<T>> pooledItems;
    Engine::Ref<Engine::Transform> parentForUnused;
};

template <class T>
void Pooler<T>::OnCreate() {
    Engine::GameObject* holder = Engine::GameObject::Create("PooledItems", &Transform());
    holder->SetActive(false);
    parentForUnused = &holder->Transform();
    for (T* item : GetComponentsInChildren<T>()) {
        if (&item->GameObject() == &GameObject()) continue;
        if (!OwningItem(item)) allItems.emplace_back(item);
        Push(item);
    }
}

template <class T>
T* Pooler<T>::Pop() {
    DropDestroyed(pooledItems);
    if (pooledItems.empty()) return nullptr;
    auto picked = pooledItems.begin() + Engine::Random::Range(0, static_cast<int>(pooledItems.size()));
    T* item = picked->Get();
    pooledItems.erase(picked);
    item->Transform().SetParent(nullptr);
    if (!item->GameObject().ActiveSelf()) item->GameObject().SetActive(true);
    return item;
}

template <class T>
void Pooler<T>::Push(T* item) {
    if (!Engine::IsAlive(item)) {
        Engine::Debug::LogError("Pooler '{0}' was given no item to take back.", GameObject().Name());
        return;
    }
    if (!parentForUnused) {
        Engine::Debug::LogError("Pooler '{0}' cannot take '{1}' back: it has no holder for its items.",
                                GameObject().Name(), item->GameObject().Name());
        return;
    }
    if (!Contains(pooledItems, item)) pooledItems.emplace_back(item);
    item->Transform().SetParent(parentForUnused.Get());
}

template <class T>
int Pooler<T>::Count() const {
    return static_cast<int>(
        std::ranges::count_if(pooledItems, [](const Engine::Ref<T>& item) { return static_cast<bool>(item); }));
}

template <class T>
std::vector<T*> Pooler<T>::AllItems() const {
    std::vector<T*> live;
    for (const Engine::Ref<T>& item : allItems)
        if (item) live.push_back(item.Get());
    return live;
}

template <class T>
bool Pooler<T>::Contains(const std::vector<Engine::Ref<T>>& items, const T* item) {
    return item && std::ranges::any_of(items, [item](const Engine::Ref<T>& entry) { return entry == item; });
}

}  // namespace App::AI

#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/effects/GameplayEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace App::Effects {

// The scene's effect pools, one per template ever asked for. Instances are made once and reused last-in
// first-out, so effects in play never create or destroy objects. Found through ServiceLocator::Get.
class EffectsManager : public Engine::Behaviour {
public:
    struct EffectCache {
        // Where new instances are made: the parent of the manager's transform.
        Engine::Ref<Engine::Transform> Parent;
        std::shared_ptr<Engine::Template> Prefab;
        std::vector<Engine::Ref<GameplayEffect>> Used;
        // Ready for reuse; the last returned goes out first.
        std::vector<Engine::Ref<GameplayEffect>> Cache;
    };

    EffectsManager();
    // A copy keeps the templates but starts with no pools: the instances belong to the original.
    EffectsManager(const EffectsManager& other);

    // An instance of the template, ready to be activated, or null when its effect is not a T (the instance
    // still counts as used in its pool).
    template <class T>
    T* GetEffect(const std::shared_ptr<Engine::Template>& prefab);

    // The default quest objective marker, the arrow over a vehicle to reach and the marker over a person.
    const std::shared_ptr<Engine::Template>& ObjectiveEffectPrefab() const { return objectiveEffectPrefab; }
    void SetObjectiveEffectPrefab(std::shared_ptr<Engine::Template> value) { objectiveEffectPrefab = std::move(value); }
    const std::shared_ptr<Engine::Template>& ArrowEffectPrefab() const { return arrowEffectPrefab; }
    void SetArrowEffectPrefab(std::shared_ptr<Engine::Template> value) { arrowEffectPrefab = std::move(value); }
    const std::shared_ptr<Engine::Template>& NpcMarkEffectPrefab() const { return npcMarkEffectPrefab; }
    void SetNpcMarkEffectPrefab(std::shared_ptr<Engine::Template> value) { npcMarkEffectPrefab = std::move(value); }

    // In the order of the templates' first request.
    const std::vector<EffectCache>& Caches() const { return caches; }

private:
    GameplayEffect* TakeEffect(const std::shared_ptr<Engine::Template>& prefab);
    // The pool of the template, made on its first request.
    std::size_t CacheIndexOf(const std::shared_ptr<Engine::Template>& prefab);
    GameplayEffect* CreateInstance(std::size_t cacheIndex);
    void LogWrongKind(const GameplayEffect& effect, const std::type_info& requested) const;

    std::shared_ptr<Engine::Template> objectiveEffectPrefab;
    std::shared_ptr<Engine::Template> arrowEffectPrefab;
    std::shared_ptr<Engine::Template> npcMarkEffectPrefab;
    std::vector<EffectCache> caches;
};

template <class T>
T* EffectsManager::GetEffect(const std::shared_ptr<Engine::Template>& prefab) {
    static_assert(std::is_base_of_v<GameplayEffect, T>, "GetEffect hands out gameplay effects");
    GameplayEffect* effect = TakeEffect(prefab);
    if (!effect) return nullptr;
    T* typed = dynamic_cast<T*>(effect);
    if (!typed) LogWrongKind(*effect, typeid(T));
    return typed;
}

}  // namespace App::Effects

/*
 * Lends effect instances out of per-template pools and takes them back. A request finds or adds
 * the template's pool, reuses the last returned instance or builds a new one, and records it in
 * Used. The instance's own Deactivate later runs the callback given to it here, which moves it
 * from Used to Cache. That callback knows its pool by index, so pools are appended and must never
 * be removed or reordered.
 */
#include "foundation/effects/EffectsManager.h"

#include <algorithm>

#include "foundation/helpers/TypeNames.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace App::Effects {

namespace {
constexpr std::size_t InitialCapacity = 4;
}

EffectsManager::EffectsManager() {
    caches.reserve(InitialCapacity);
}

EffectsManager::EffectsManager(const EffectsManager& other)
    : Behaviour(other),
      objectiveEffectPrefab(other.objectiveEffectPrefab),
      arrowEffectPrefab(other.arrowEffectPrefab),
      npcMarkEffectPrefab(other.npcMarkEffectPrefab) {
    caches.reserve(InitialCapacity);
}

GameplayEffect* EffectsManager::TakeEffect(const std::shared_ptr<Engine::Template>& prefab) {
    if (!prefab) {
        Engine::Debug::LogError("{0}: an effect was asked for without a template.", ToString());
        return nullptr;
    }
    const std::size_t index = CacheIndexOf(prefab);
    // This reference is held across CreateInstance, so nothing that runs while an instance is made
    // may add a pool: growing caches can move its elements.
    EffectCache& cache = caches[index];
    // A free instance that something else destroyed counts as nothing.
    while (!cache.Cache.empty() && !cache.Cache.back()) cache.Cache.pop_back();
    GameplayEffect* effect = nullptr;
    if (cache.Cache.empty()) {
        effect = CreateInstance(index);
        // A failed creation leaves no entry in Used; the pool itself stays, and the next request
        // for the template tries again.
        if (!effect) return nullptr;
    } else {
        effect = cache.Cache.back().Get();
        cache.Cache.pop_back();
    }
    cache.Used.emplace_back(effect);
    return effect;
}

std::size_t EffectsManager::CacheIndexOf(const std::shared_ptr<Engine::Template>& prefab) {
    // Templates are matched by pointer, not by content: two separate template objects get a pool
    // each, even if they are alike.
    for (std::size_t i = 0; i < caches.size(); ++i)
        if (caches[i].Prefab == prefab) return i;
    EffectCache& cache = caches.emplace_back();
    cache.Parent = Transform().Parent();
    cache.Prefab = prefab;
    cache.Used.reserve(InitialCapacity);
    cache.Cache.reserve(InitialCapacity);
    return caches.size() - 1;
}

GameplayEffect* EffectsManager::CreateInstance(std::size_t cacheIndex) {
    EffectCache& cache = caches[cacheIndex];
    Engine::GameObject* instance = Engine::Instantiate(*cache.Prefab, glm::vec3(0.0f),
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), cache.Parent.Get());
    if (!instance) return nullptr;  // the template's recipe failed; Instantiate logged why
    auto* effect = instance->GetComponent<GameplayEffect>();
    if (!effect) {
        Engine::Debug::LogError("Effect template '{0}' has no GameplayEffect on its root.", cache.Prefab->Name());
        // Without the component there is no Deactivate to bring the instance back, so it is not
        // kept.
        Engine::DestroyImmediate(instance);
        return nullptr;
    }
    // The pool may be gone before its effects (scene unload order), so the callback checks for it.
    effect->Initialize([manager = Engine::Ref<EffectsManager>(this), cacheIndex](GameplayEffect& returned) {
        if (!manager) return;
        EffectCache& owner = manager->caches[cacheIndex];
        auto used = std::find(owner.Used.begin(), owner.Used.end(), &returned);
        // Only a handed-out instance goes back, so a second Deactivate cannot put it in the pool twice.
        if (used == owner.Used.end()) return;
        owner.Used.erase(used);
        owner.Cache.emplace_back(&returned);
    });
    return effect;
}

void EffectsManager::LogWrongKind(const GameplayEffect& effect, const std::type_info& requested) const {
    Engine::Debug::LogError("Effect '{0}' is not a {1}.", effect.GameObject().Name(), TypeNames::Full(requested));
}

}  // namespace App::Effects

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class AudioSource;
class Collider;
}  // namespace Engine
namespace App {
class CollectableItem;
class Health;
}  // namespace App
namespace App::SaveSystem {
class PlayerSaveEntity;
class SaveEntities;
}  // namespace App::SaveSystem

namespace App::Player {

// Picks up the world's collectable items the player walks into, by the touched collider's tag: money, heal
// boxes, armor, legacy coins and generic collectables. It applies each item, removes it and tells the HUD.
class ItemsCollector : public Engine::Behaviour {
public:
    static constexpr float HealBoxAmount = 150.0f;
    static constexpr float CoinVanishDelay = 1.0f;

    using CollectHealBoxEventHandler = Engine::Event<float>;

    CollectHealBoxEventHandler OnCollectHealBox;
    Engine::Event<> OnCollectArmor;
    Engine::Event<CollectableItem*> OnItemCollected;

    Engine::Ref<Engine::AudioSource> moneyAudioSource;
    Engine::Ref<Engine::AudioSource> healAudioSource;
    Engine::Ref<Engine::AudioSource> collectArmorAudioSource;

    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    SaveSystem::PlayerSaveEntity* PlayerSave() const;

    // Each claims the item first: a pick-up stays until the end of the frame it is destroyed in, and a second
    // enter before then (another collider of the player) must not pay it twice.
    void CollectMoney(Engine::GameObject& item);
    void CollectHealBox(Engine::GameObject& item);
    void CollectArmor(Engine::GameObject& item);
    void CollectCoin(Engine::Collider& coin);
    void CollectGeneric(Engine::GameObject& item);
    // The item's pick-up, claimed for this collector; nothing when it has none or was taken already.
    template <class T>
    static T* Claim(Engine::GameObject& item);

    Engine::Ref<Health> health;
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
};

}  // namespace App::Player

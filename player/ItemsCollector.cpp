/*
 * Handles the pick-ups that the character's colliders touch. OnTriggerEnter picks a handler by
 * tag; apart from coins, each handler first claims the item through Claim, then applies it,
 * destroys it and raises an event or plays a sound. Money and armor take effect through the
 * player's save, a heal box through the health component. Coins carry no claim, so the state of
 * their collider stands in for it.
 */
#include "player/ItemsCollector.h"

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/pickups/CollectableItem.h"
#include "foundation/pickups/CollectableMoney.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/MeshRenderer.h"

namespace App::Player {

namespace {
void Play(const Engine::Ref<Engine::AudioSource>& source) {
    if (source) source->Play();
}
}  // namespace

void ItemsCollector::OnCreate() {
    health = CustomKestruneExtensions::GetComponentSafe<Health>(*this);
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>(false);
}

void ItemsCollector::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& item = other.GameObject();
    // The first matching tag decides, and an object with none of these tags is ignored. The coin
    // handler gets the collider itself instead of the object, because it marks the coin as taken
    // by switching that collider off.
    if (item.CompareTag(Tags::Money))
        CollectMoney(item);
    else if (item.CompareTag(Tags::HealBox))
        CollectHealBox(item);
    else if (item.CompareTag(Tags::Armor))
        CollectArmor(item);
    else if (item.CompareTag(Tags::Coin))
        CollectCoin(other);
    else if (item.CompareTag(Tags::CollectableItem))
        CollectGeneric(item);
}

template <class T>
T* ItemsCollector::Claim(Engine::GameObject& item) {
    T* collectable = CustomKestruneExtensions::GetComponentSafe<T>(item);
    // MarkTaken is asked only when the component exists, and its answer decides the claim. Callers
    // therefore treat null as "nothing to do", both for a missing component and for an item
    // already taken.
    return collectable && collectable->MarkTaken() ? collectable : nullptr;
}

SaveSystem::PlayerSaveEntity* ItemsCollector::PlayerSave() const {
    // Null when no save entities were found; money and armor are then still collected and removed,
    // but nothing is recorded.
    return saveEntities ? &saveEntities->PlayerSave() : nullptr;
}

void ItemsCollector::CollectMoney(Engine::GameObject& item) {
    auto* money = Claim<CollectableMoney>(item);
    if (!money) return;
    money->Collect();
    if (SaveSystem::PlayerSaveEntity* playerSave = PlayerSave()) {
        playerSave->score += money->value;
        playerSave->Save(true);
    }
    Engine::Destroy(&item);
    Play(moneyAudioSource);
}

void ItemsCollector::CollectHealBox(Engine::GameObject& item) {
    auto* healBox = Claim<CollectableItem>(item);
    if (!healBox) return;
    // The box is used up even when there is no health component to heal.
    if (health) health->Heal(HealBoxAmount);
    healBox->Collect();
    Engine::Destroy(&item);
    Play(healAudioSource);
    OnCollectHealBox.Raise(HealBoxAmount);
}

void ItemsCollector::CollectArmor(Engine::GameObject& item) {
    auto* armor = Claim<CollectableItem>(item);
    if (!armor) return;
    // The armor component follows the save: a full armor reaches it through this save.
    if (SaveSystem::PlayerSaveEntity* playerSave = PlayerSave()) {
        // Set, not added: an armor of 0.4 becomes 1, and so does one that is already full.
        playerSave->armor = 1.0f;
        playerSave->Save(true);
    }
    armor->Collect();
    Engine::Destroy(&item);
    Play(collectArmorAudioSource);
    OnCollectArmor.Raise();
}

void ItemsCollector::CollectCoin(Engine::Collider& coin) {
    // The coin's collider is switched off when it is taken, so a later notice of the same step finds it off.
    if (!coin.Enabled()) return;
    coin.SetEnabled(false);
    Engine::GameObject& touched = coin.GameObject();
    // The coin disappears from view at once, but its object lives on for CoinVanishDelay so that
    // the sound on it can be heard.
    if (auto* renderer = touched.GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* sound = touched.GetComponent<Engine::AudioSource>()) sound->Play();
    // A coin is the visible part of a pick-up whose parent holds the rest; one placed on its own goes alone.
    Engine::GameObject* pickUp = touched.Transform().Parent() ? &touched.Transform().Parent()->GameObject() : nullptr;
    if (!pickUp) {
        Engine::Debug::LogWarning("Coin '{0}' has no parent; the coin itself is removed", touched.Name());
        pickUp = &touched;
    }
    Engine::Destroy(pickUp, CoinVanishDelay);
}

void ItemsCollector::CollectGeneric(Engine::GameObject& item) {
    auto* collectable = Claim<CollectableItem>(item);
    if (!collectable) return;
    collectable->Collect();
    // Raised before the item is destroyed, so listeners receive a live object. They must not keep
    // the pointer, since the item is removed right afterwards.
    OnItemCollected.Raise(collectable);
    Engine::Destroy(&item);
}

}  // namespace App::Player

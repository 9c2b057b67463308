/*
 * Stores one object reference per clothes slot.
 */
#include "combat/elements/ClothesManager.h"

#include "platform/core/GameObject.h"

namespace App::Combat {

Engine::GameObject* ClothesManager::GetWearedItem(ClothesType type) const {
    auto found = wearedItems.find(type);
    return found == wearedItems.end() ? nullptr : found->second.Get();
}

void ClothesManager::SetWearedItem(ClothesType type, Engine::GameObject* item) {
    // Replaces the previous item without touching it; a null item leaves the slot reading as
    // empty.
    wearedItems[type] = item;
}

}  // namespace App::Combat

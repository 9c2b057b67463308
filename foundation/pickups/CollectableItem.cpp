#include "foundation/pickups/CollectableItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace App {

void CollectableItem::Collect() { Collected.Raise(this); }

bool CollectableItem::MarkTaken() {
    if (taken) return false;
    taken = true;
    return true;
}

void CollectableItem::OnEnable() {
    // A running lifetime is not restarted, so switching the item off and on again does not extend it.
    if (HasLifetime() && !m_Timer.Running()) m_Timer.Run(autoDestroyTime);
}

void CollectableItem::Update() {
    if (!HasLifetime() || !m_Timer.Done()) return;
    GameObject().SetActive(false);
    Engine::Destroy(&GameObject());
}

}  // namespace App

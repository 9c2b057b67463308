/*
 * Splits the hiding in two: a player's entry only stores 1 under Nazev, and OnCreate reads it
 * back. The object thus stays active for the rest of the visit that set the mark.
 */
#include "foundation/culling/saveHidingScript.h"

#include "foundation/classification/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"

namespace App {

void saveHidingScript::OnCreate() {
    if (Nazev.empty()) {
        Engine::Debug::LogError("saveHidingScript on '{0}' has no store key.", GameObject().Name());
        return;
    }
    if (Engine::Store().GetInt(Nazev, 0) == 1) GameObject().SetActive(false);
}

void saveHidingScript::OnTriggerEnter(Engine::Collider& other) {
    // An empty key was already logged in OnCreate, so it is passed over silently here.
    if (Nazev.empty() || !other.GameObject().CompareTag(Tags::Player)) return;
    Engine::Store().SetInt(Nazev, 1);
}

}  // namespace App

/*
 * Drives a list of objects from trigger callbacks, with Enter as a latch so that repeated stay
 * callbacks apply the states once per visit. With optimalization, start and exit deactivate the
 * list and a visit applies volba; without it, the first visit applies volba and deactivates the
 * trigger's own object.
 */
#include "foundation/culling/HideTriggers.h"

#include "foundation/classification/Tags.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace App {

void HideTriggers::Start() {
    if (volba.size() != objekty.size())
        Engine::Debug::LogError("HideTriggers on '{0}' has {1} objects but {2} states: objects without a state "
                                "are left as they are.",
                                GameObject().Name(), objekty.size(), volba.size());
    if (optimalization) DeactivateObjects();
}

void HideTriggers::OnTriggerStay(Engine::Collider& other) {
    if (Enter || !other.GameObject().CompareTag(Tags::Player)) return;
    Enter = true;
    // Stops at the shorter list: with 3 objects and 2 states, this loop does not touch the third.
    for (std::size_t i = 0; i < objekty.size() && i < volba.size(); ++i)
        if (objekty[i]) objekty[i]->SetActive(volba[i]);
    if (!optimalization) Hide();
}

void HideTriggers::OnTriggerExit(Engine::Collider& other) {
    if (!optimalization || !other.GameObject().CompareTag(Tags::Player)) return;
    // Releases the latch, so the next stay applies the states again.
    Enter = false;
    DeactivateObjects();
}

void HideTriggers::Hide() { GameObject().SetActive(false); }

void HideTriggers::DeactivateObjects() {
    for (const Engine::Ref<Engine::GameObject>& object : objekty)
        if (object) object->SetActive(false);
}

}  // namespace App

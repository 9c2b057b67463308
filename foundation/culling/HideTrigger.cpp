/*
 * Checks the stored tutorial value once at start and reacts to trigger entries after that. Both
 * paths deactivate the whole object and write nothing to the store.
 */
#include "foundation/culling/HideTrigger.h"

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"

namespace App {

void HideTrigger::Start() {
    if (Engine::Store().GetInt(TutorialKey, 0) == 1) GameObject().SetActive(false);
}

void HideTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (other.GameObject().CompareTag(Tags::Player)) GameObject().SetActive(false);
}

}  // namespace App

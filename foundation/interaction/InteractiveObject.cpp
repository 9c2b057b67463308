/*
 * Setup counts as done only after its hook returns; an interaction's hook precedes the event.
 */
#include "foundation/interaction/InteractiveObject.h"

namespace App::Interaction {

void InteractiveObject::Initialize() {
    if (isInitialized) return;
    OnInitialized();
    isInitialized = true;
}

void InteractiveObject::Interact() {
    OnInteract();
    Interaction.Raise();
}

}  // namespace App::Interaction

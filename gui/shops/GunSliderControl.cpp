/*
 * Works out where the shop's camera stands and faces, both from one offset turned with the
 * carousel.
 */
#include "gui/shops/GunSliderControl.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace App::GUI {

glm::vec3 GunSliderControl::GetTargetCameraPosition() const {
    const Engine::Transform* stand = focusedItem && focusedItem->Parent() ? focusedItem->Parent() : &Transform();
    // With the default offset and an unturned carousel, the camera stands at the stand's z + 2 and
    // looks along -z at it.
    return stand->Position() - Transform().TransformDirection(cameraOffset);
}

glm::quat GunSliderControl::GetTargetCameraRotation() const {
    return Engine::Mathf::LookRotation(Transform().TransformDirection(cameraOffset));
}

}  // namespace App::GUI

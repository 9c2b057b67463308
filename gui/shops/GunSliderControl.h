#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace App::GUI {

// The gun shop's carousel of guns, a scene service. The shop's camera looks at the focused gun's stand from
// `cameraOffset` behind it, measured in the carousel's own frame so the shop can be turned as a whole.
class GunSliderControl : public Engine::Behaviour {
public:
    glm::vec3 cameraOffset{0.0f, 0.0f, -2.0f};

    // The gun shown; its parent is the stand the camera looks at.
    Engine::Transform* FocusedItem() const { return focusedItem.Get(); }
    void SetFocusedItem(Engine::Transform* item) { focusedItem = item; }

    // Without a focused gun (or one without a stand) the carousel's own position stands for the stand.
    glm::vec3 GetTargetCameraPosition() const;
    glm::quat GetTargetCameraRotation() const;

private:
    Engine::Ref<Engine::Transform> focusedItem;
};

}  // namespace App::GUI

#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class WheelCollider;
}

namespace App::Vehicles::Tank {

class TankController;

// A visible road wheel of a tank: it rides on its wheel collider (shifted by `offset`, in its parent's space) and
// spins with its track.
class TankWheel : public Engine::Behaviour {
public:
    bool isLeft = false;
    Engine::Ref<TankController> tankController;
    // Without one the wheel stays where it is and only spins.
    Engine::Ref<Engine::WheelCollider> wheelCollider;
    glm::vec3 offset{0.0f};

    void FixedUpdate() override;
};

}  // namespace App::Vehicles::Tank

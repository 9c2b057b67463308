#pragma once

#include "platform/core/Component.h"

namespace App::Combat {

// Kicks its own rigid body up and away from where it stands on its first frame (a vehicle thrown by a scene
// blast).
class odkopVehicle : public Engine::Behaviour {
public:
    float radius = 5.0f;
    float power = 1000.0f;

    void Start() override;

private:
    static constexpr float UpwardsModifier = 3.0f;
};

}  // namespace App::Combat

#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles::Deformations {

// On a fallen body part: switches the part off (it is not destroyed) once the player is farther away than
// `clearDistance`, tested every `interval` seconds from the first-frame step on.
class Destroy : public Engine::Behaviour {
public:
    int clearDistance = 100;
    float interval = 1.0f;
    Engine::Ref<Engine::Transform> playerTransform;
    float playerDistance = 0.0f;

    void Start() override;
    void SetClearDistance(int value) { clearDistance = value; }

private:
    Engine::Routine WatchPlayerDistance();
};

}  // namespace App::Vehicles::Deformations

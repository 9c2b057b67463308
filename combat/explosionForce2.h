#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Collider;
}

namespace App::Combat {

// A scene blast: a second after it appears it throws every rigid body around it, and unless told otherwise
// it clears itself away later.
class explosionForce2 : public Engine::Behaviour {
public:
    float radius = 5.0f;
    float power = 200.0f;
    // Seconds from the push to the object's removal.
    float waitTime = 5.0f;
    // Keeps the object after the push.
    bool Timeoff = false;

    void Start() override;

private:
    static constexpr float Delay = 1.0f;
    // The scenes' powers were tuned against this scale.
    static constexpr float PowerScale = 85.0f;
    static constexpr float UpwardsModifier = 3.0f;

    Engine::Routine Blast();

    glm::vec3 explosionPos{0.0f};
    std::vector<Engine::Collider*> colliders;
};

}  // namespace App::Combat

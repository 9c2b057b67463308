#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
}

namespace App {
class Health;
}

namespace App::Vehicles::Garbage {

class ContainerParameters;

// Above a container: swaps it for its wreck when a truck carrying it explodes, and brings it home (whole, or
// from where it fell) once the player is far away, so that nobody sees it come back.
class DumpsterController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> FreshDumpster;
    // Carries a rigid body.
    Engine::Ref<Engine::GameObject> Wreck;

    void OnCreate() override;
    void Update() override;

    void OnDestroyDumpster();
    void OnReviveDumpster(bool useDefaultPosition);

private:
    Health* Player();

    glm::vec3 storedPosition{0.0f};
    glm::quat storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Health> player;
    Engine::Ref<Engine::Rigidbody> wreckBody;
    Engine::Ref<ContainerParameters> freshContainer;
    DurationTimer wreckTimer;
};

}  // namespace App::Vehicles::Garbage

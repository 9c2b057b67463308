#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
class Camera;
}

namespace App::Combat {

// Marks where the player aims: each physics step it moves to the world point under the HUD's crosshair, or
// far along the view ray when nothing is there.
class VirtualTarget : public Engine::Behaviour {
public:
    static constexpr float RayLength = 10000.0f;
    static constexpr float MissDistance = 1000.0f;

    void Start() override;
    void FixedUpdate() override;

    bool Hitting() const { return hitting; }
    const Engine::RaycastHit& Hit() const { return hit; }

    // The crosshair's screen point (pixels, origin bottom-left): its rectangle's centre on the HUD, else its
    // position.
    static glm::vec3 ScreenPointOf(const Engine::Transform& crossHair);

private:
    Engine::Ref<Engine::Transform> crossHair;
    Engine::Ref<Engine::Camera> _camera;
    Engine::RaycastHit hit;
    bool hitting = false;
};

}  // namespace App::Combat

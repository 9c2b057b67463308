#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class MeshDeformation;
}

namespace App::Vehicles::Deformations {

// A body part (door, bumper, panel) that falls off the vehicle once it is dented enough, or with the driver's
// kick-out, and lies in the street as a loose light physics object. It never reattaches.
class DropOff : public Engine::Behaviour {
public:
    // Structural damage above which the part falls off; a tank lowers it.
    float impactLimit = 0.1f;
    bool isDroppedOff = false;

    // Listens to its own piece's dents only from creation on: once disabled it no longer drops by itself.
    void OnCreate() override;
    void OnDisable() override;

    void Now();
    void Process();

private:
    void OnDeform(Engine::MeshDeformation& component);

    Engine::Ref<Engine::MeshDeformation> piece;
    Engine::EventHandle subscription;
};

}  // namespace App::Vehicles::Deformations

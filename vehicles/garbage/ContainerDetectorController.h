#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles::Garbage {

class ContainerParameters;
class GarbageTruckManager;

// The trigger on a truck's pitchfork: the container standing square in front of it, ready to be lifted.
class ContainerDetectorController : public Engine::Behaviour {
public:
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    ContainerParameters* ActualContainer() const;
    void SetActualContainer(ContainerParameters* container);

    // Whether a container turned by that many degrees against the truck stands square to the pitchfork.
    static bool SquareToTruck(float angleDegrees);

private:
    // The container whose contact collider this is; none for anything else.
    static ContainerParameters* ContainerOf(const Engine::Collider& other);

    Engine::Ref<GarbageTruckManager> manager;
    Engine::Ref<ContainerParameters> actualContainer;
};

}  // namespace App::Vehicles::Garbage

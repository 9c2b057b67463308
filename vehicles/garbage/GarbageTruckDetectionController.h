#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles::Garbage {

class ContainerParameters;

// A container's trigger for AI trucks: an AI truck that drives in is told to check its line to the target,
// and one that leaves is told that its work here is over.
class GarbageTruckDetectionController : public Engine::Behaviour {
public:
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Ref<ContainerParameters> container;
};

}  // namespace App::Vehicles::Garbage

#pragma once

#include "platform/core/Component.h"

namespace Engine {
class SphereCollider;
}

namespace App::Vehicles::Garbage {

class GarbageTruckManager;

// A landfill: lit while it is the job's target, and only then a trigger that tells the truck driving in that
// it stands in a landfill, and whether front or rear first.
class LandfillController : public Engine::Behaviour {
public:
    // Shown while the landfill is the job's target.
    Engine::Ref<Engine::GameObject> Effect;

    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    void ActivateEffect();
    void DeactivateEffect();

private:
    void SetLit(bool lit);

    Engine::Ref<Engine::SphereCollider> trigger;
    Engine::Ref<GarbageTruckManager> truck;
};

}  // namespace App::Vehicles::Garbage

#pragma once

#include "ai/AbstractAIScript.h"

namespace Engine {
class NavMeshAgent;
}
namespace App::Vehicles {
class AbstractVehicleDriver;
}

namespace App::AI {

class CrewAIModule;
class FreeWalkAIModule;

// What the NPC brain decides for an emergency crew member, kept apart until the brain itself comes (which
// then takes this job over, together with arresting the player an officer throws out of his car, told by
// the drivers' OnKickOutDriver): out of a vehicle, his duty module runs while he has a vehicle of his own or
// a body to attend, and he strolls when he has neither; a ride switches every module and his navigation agent
// off, which getting out switches on again.
class CrewDutySwitch : public AbstractAIScript {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool Riding() const;
    bool OnDuty() const;
    void SwitchModules(bool duty, bool stroll);
    void SetRiding(bool riding);

    Engine::Ref<CrewAIModule> duty;
    Engine::Ref<FreeWalkAIModule> freeWalk;
    Engine::Ref<Engine::NavMeshAgent> agent;
    // The car driver and, for an officer, the motorbike driver.
    Engine::Ref<Vehicles::AbstractVehicleDriver> drivers[2];
};

}  // namespace App::AI

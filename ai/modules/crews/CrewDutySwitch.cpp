/*
 * Chooses between duty and strolling for a crew member on foot, and takes both away while he
 * rides. The frame update acts when the duty module's state differs from the wanted one, so a
 * settled state causes no switching. Rides arrive as driver events, subscribed under this object
 * as owner and removed by the same owner on destruction.
 */
#include "ai/modules/crews/CrewDutySwitch.h"

#include "ai/modules/FreeWalkAIModule.h"
#include "ai/modules/crews/CrewAIModule.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "special_vehicles/BikeDriver.h"
#include "vehicles/CarDriver.h"

namespace App::AI {

void CrewDutySwitch::OnCreate() {
    duty = CustomKestruneExtensions::GetComponentSafe<CrewAIModule>(*this);
    freeWalk = CustomKestruneExtensions::GetComponentSafe<FreeWalkAIModule>(*this);
    const Engine::GameObject& root = ComponentsRoot().GameObject();
    agent = CustomKestruneExtensions::GetComponentSafe<Engine::NavMeshAgent>(root);
    drivers[0] = CustomKestruneExtensions::GetComponentSafe<Vehicles::CarDriver>(root);
    // This slot may stay empty, and the loops over the drivers skip it.
    drivers[1] = root.GetComponent<SpecialVehicles::BikeDriver>();
    for (const auto& driver : drivers) {
        if (!driver) continue;
        driver->BeforeRun.Add(this, [this] { SetRiding(true); });
        driver->AfterStop.Add(this, [this] { SetRiding(false); });
    }
}

void CrewDutySwitch::OnDestroy() {
    for (const auto& driver : drivers)
        if (driver) {
            driver->BeforeRun.RemoveOwner(this);
            driver->AfterStop.RemoveOwner(this);
        }
}

void CrewDutySwitch::Update() {
    // A seated man can still have a vehicle of his own, which counts as duty; without this test
    // the module switched off by BeforeRun would come on again during the ride.
    if (!duty || Riding()) return;
    // A stroller who is handed a body has Enabled false and OnDuty true, so the stroll goes off
    // and the duty on.
    if (duty->Enabled() != OnDuty()) SwitchModules(OnDuty(), !OnDuty());
}

bool CrewDutySwitch::Riding() const {
    for (const auto& driver : drivers)
        if (driver && driver->Running()) return true;
    return false;
}

// Needs a duty module; Update tests for one before calling.
bool CrewDutySwitch::OnDuty() const { return duty->myVehicle || duty->DeathTarget().IsValid(); }

// The agent would hold the seated body where it stood; out of the vehicle he strolls until the next frame's
// decision.
void CrewDutySwitch::SetRiding(bool riding) {
    if (agent) agent->SetEnabled(!riding);
    SwitchModules(false, !riding);
}

// Off before on, so that the walker ends with the command of the module switched on.
void CrewDutySwitch::SwitchModules(bool onDuty, bool stroll) {
    if (duty && !onDuty) duty->SetEnabled(false);
    if (freeWalk && !stroll) freeWalk->SetEnabled(false);
    if (duty && onDuty) duty->SetEnabled(true);
    if (freeWalk && stroll) freeWalk->SetEnabled(true);
}

}  // namespace App::AI

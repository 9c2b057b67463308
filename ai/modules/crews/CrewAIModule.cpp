/*
 * Takes a crew member from body to body and then back to his vehicle, leaving the work at the body
 * to the derived class. In a frame the arrival test comes first, then the work, the search and the
 * return. All of these steps share one target and one walker, and a valid target or a running
 * attending animation holds back the return. Two timers that outlast a frame pace the search and
 * the door, and disabling or resetting stops both.
 */
#include "ai/modules/crews/CrewAIModule.h"

#include "ai/NavmeshWalker.h"
#include "ai/monitors/DeathEnemiesMonitor.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleHandleSensor.h"

namespace App::AI {

void CrewAIModule::OnCreate() {
    const Engine::GameObject& root = ComponentsRoot().GameObject();
    animatorHandler = CustomKestruneExtensions::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(root);
    carDriver = CustomKestruneExtensions::GetComponentSafe<Vehicles::CarDriver>(root);
    vehicleHandleSensor = CustomKestruneExtensions::GetComponentSafe<Vehicles::VehicleHandleSensor>(root);
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
    deathEnemiesMonitor = ServiceLocator::Get<DeathEnemiesMonitor>();
}

void CrewAIModule::OnEnable() {
    if (!myVehicle) return;
    if (vehicleHandleSensor) vehicleHandleSensor->SetTargetHandle(myVehicle->handleTrigger.Get());
    if (walker && deathTarget.IsValid())
        walker->FollowTransform(this, deathTarget.TargetTransform(), HandedOverSpeed(), 0.0f);
}

// The vehicle is kept here, so the next enable can aim the handle sensor at it again; the target
// is dropped and has to be set anew.
void CrewAIModule::OnDisable() {
    if (walker) walker->Stop();
    StopAttending();
    deathTarget.Clear();
    openDoorsTimer.Stop();
    checkDeathsTimer.Stop();
}

void CrewAIModule::ResetStates() {
    StopAttending();
    myVehicle = nullptr;
    deathTarget.Clear();
    openDoorsTimer.Stop();
    checkDeathsTimer.Stop();
}

void CrewAIModule::Update() {
    // The steps below use the walker unchecked and rely on this test.
    if (!walker) return;
    // Skipped while he attends, or StartAttending would restart its timer in each frame spent
    // beside the body.
    if (deathTarget.IsValid() && !Attending() &&
        glm::distance(RootPosition(), deathTarget.TargetTransform()->Position()) <= ArrivalDistance()) {
        walker->Stop();
        StartAttending();
    }
    // The work may drop the target, so it comes before the validity test: a body given up now can
    // be followed by a search in the same frame.
    Attend();
    if (!deathTarget.IsValid()) SearchNextBody();
    // Nobody walks off in the middle of his work, even once the body needs him no more.
    if (deathTarget.IsValid() || Attending()) return;
    ReturnToVehicle();
}

void CrewAIModule::SearchNextBody() {
    // A stopped timer first gets a full wait of 3 s. Finding a body does not stop it, so after
    // longer work the next search is due at once.
    if (!checkDeathsTimer.Running()) checkDeathsTimer.Run(SearchInterval);
    if (!checkDeathsTimer.Done()) return;
    checkDeathsTimer.Run(SearchInterval);
    RunTo(FindBodyNearby());
}

AI::DeathTarget CrewAIModule::FindBodyNearby() const {
    return deathEnemiesMonitor ? FindBody(*deathEnemiesMonitor, RootPosition()) : AI::DeathTarget();
}

void CrewAIModule::RunTo(const AI::DeathTarget& body) {
    // An empty find leaves the target and the walker's command as they were, so callers pass the
    // result on unchecked.
    if (!body.IsValid()) return;
    deathTarget = body;
    walker->FollowTransform(this, body.TargetTransform(), NavmeshWalkerSpeed::Run, 0.0f);
}

void CrewAIModule::ReturnToVehicle() {
    if (!myVehicle || !myVehicle->handleTrigger) return;
    Engine::Transform* handle = myVehicle->handleTrigger.Get();
    if (!walker->CompareCommand(this, NavmeshWalkerState::FollowTarget) || walker->TargetTransform() != handle)
        walker->FollowTransform(this, handle, NavmeshWalkerSpeed::Walk, 0.0f);
    Vehicles::AbstractVehicleDriver* driver = DriverFor(*myVehicle);
    if (!driver || !driver->Runnable(true) || !myVehicle->OpenableVelocity()) return;
    // The first frame at the handle starts the 0.8 s wait, and a later one, after it has run out,
    // gets him in.
    if (openDoorsTimer.Done()) {
        walker->Stop();
        // Into the driver's seat, whoever sits there now: an officer who finds the player in it arrests him.
        driver->Run(true, true, false);
        openDoorsTimer.Stop();
    } else if (!openDoorsTimer.Running()) {
        openDoorsTimer.Run(OpenDoorsDelay);
    }
}

// The kind of vehicle does not matter here; a null from an override leaves him following the
// handle without getting in.
Vehicles::AbstractVehicleDriver* CrewAIModule::DriverFor(const Vehicles::VehicleComponents&) const {
    return carDriver.Get();
}

glm::vec3 CrewAIModule::RootPosition() const { return ComponentsRoot().Position(); }

}  // namespace App::AI

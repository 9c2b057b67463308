/*
 * Adds a pursuit to the shared emergency loop, so the car can stop for a player as well as for a
 * body. The car's scanner serves both ends of it: its track helps decide the stop and is then
 * passed to the officer's own scanner.
 */
#include "vehicles/emergency/PoliceCarAI.h"

#include "ai/modules/crews/PoliceAIModule.h"
#include "ai/monitors/DeathEnemiesMonitor.h"
#include "ai/perception/AIScanner.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/BikeDriver.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles {

void PoliceCarAI::OnCreate() {
    EmergencyVehicleAI::OnCreate();
    scanner = CustomKestruneExtensions::GetComponentInChildrenSafe<AI::AIScanner>(*this, true);
}

void PoliceCarAI::FindServices() {
    EmergencyVehicleAI::FindServices();
    // Empty until the first frame in AI mode, so no chase can hold before that.
    crimeManager = ServiceLocator::Get<Player::CrimeManager>();
}

AI::DeathTarget PoliceCarAI::FindBody(const AI::DeathEnemiesMonitor& monitor, const glm::vec3& origin) const {
    return monitor.FindAnyTarget(origin, BodySearchRadius);
}

bool PoliceCarAI::ChaseHolds() const {
    // Both conditions are needed: two stars never hold a chase, three do while the scanner has a
    // track.
    return crimeManager && crimeManager->StarCount() > ChaseStars && scanner && scanner->HasTrackToPlayer();
}

AbstractVehicleDriver* PoliceCarAI::DriverComponent(Engine::GameObject& driver) const {
    // A bike's rider is taken off by a different driver component than a car's.
    if (Vehicle() && Vehicle()->type == VehicleType::Bike)
        return CustomKestruneExtensions::GetComponentSafe<SpecialVehicles::BikeDriver>(driver);
    return EmergencyVehicleAI::DriverComponent(driver);
}

AI::CrewAIModule* PoliceCarAI::CrewModule(Engine::GameObject& driver) const {
    return CustomKestruneExtensions::GetComponentInChildrenSafe<AI::PoliceAIModule>(driver, true);
}

// The officer leaves the car knowing where the player is.
void PoliceCarAI::OnDriverSentOut(Engine::GameObject& driver) {
    // After a stop for a body alone there may be no track to share.
    if (!scanner || !scanner->HasTrackToPlayer()) return;
    if (auto* own = CustomKestruneExtensions::GetComponentInChildrenSafe<AI::AIScanner>(driver, true))
        own->UpdateByOtherScanner(*scanner);
}

}  // namespace App::Vehicles

/*
 * Waits for the message that an airplane has been entered and, if it is this one, raises the
 * player's criminality and allows the airplane's removal by distance. The callback made in
 * OnCreate is kept as a member so that subscribing and unsubscribing pass the same one.
 */
#include "special_vehicles/airplane/spawn/AirplaneCrimeReporter.h"

#include <any>

#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "player/wanted/CrimeManager.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles {

void AirplaneCrimeReporter::OnCreate() {
    crimeManager = ServiceLocator::Get<Player::CrimeManager>();
    onEnter = MessageCallback(*this, &AirplaneCrimeReporter::OnAirplaneEnter);
    ServiceLocator::SubscibeMessage(MessageID::Airplane::Enter, this, onEnter);
}

void AirplaneCrimeReporter::OnDestroy() {
    ServiceLocator::UnsubscribeMessage(MessageID::Airplane::Enter, this, onEnter);
}

void AirplaneCrimeReporter::OnAirplaneEnter(const std::any&, const std::any& data) {
    const auto* entered = std::any_cast<VehicleComponents*>(&data);
    // The pointer form of any_cast yields null for a payload of another type instead of throwing.
    // The last comparison filters out messages about other airplanes.
    if (!entered || !*entered || &(*entered)->GameObject() != &GameObject()) return;
    // Only the first flight is a theft.
    ServiceLocator::UnsubscribeMessage(MessageID::Airplane::Enter, this, onEnter);
    Report();
}

void AirplaneCrimeReporter::Report() {
    if (numberOfStars < 1) return;
    Player::CrimeManager* crimes = crimeManager.Get();
    if (!crimes) return;
    const std::vector<float>& thresholds = crimes->criminalityTresholds;
    if (numberOfStars > static_cast<int>(thresholds.size())) {
        Engine::Debug::LogError("AirplaneCrimeReporter '{0}': {1} stars asked, but the wanted level has only {2}.",
                                GameObject().Name(), numberOfStars, thresholds.size());
        return;
    }
    // Stars count from 1 and the list from 0, so 3 stars read the third entry; the checks above
    // keep the index in range.
    const float threshold = thresholds[static_cast<std::size_t>(numberOfStars - 1)];
    // Added to what the player already has: a value of 50 and a threshold of 100 give 50 + 100 +
    // 20 = 170.
    crimes->SetCrime(crimes->CriminalityValue() + threshold + 0.2f * threshold);
    // Reached only after the crime has been set; when an earlier check returns, the airplane's
    // removal setting stays as it was.
    if (auto* airplane = GetComponent<Airplane::AirplaneController>()) airplane->SetEnableDistanceDestroy(true);
}

}  // namespace App::Vehicles

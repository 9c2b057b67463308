/*
 * Gives a car the component for its job by matching its catalogue id exactly, case included; an id
 * that matches no branch leaves the car unchanged.
 */
#include "game/templates/JobVehicles.h"

#include "platform/core/GameObject.h"
#include "vehicles/jobs/PoliceCarDispatching.h"
#include "vehicles/jobs/TaxiDispatching.h"

namespace App::Content {

void AddVehicleJob(Engine::GameObject& car, std::string_view id) {
    using Vehicles::TaxiType;
    const auto passengers = [&car](TaxiType type) { car.AddComponent<Vehicles::TaxiDispatching>()->type = type; };
    // The three passenger jobs share one component and differ only in its type.
    if (id == "Taxi") passengers(TaxiType::Taxi);
    else if (id == "Bus") passengers(TaxiType::Bus);
    else if (id == "Ambulance") passengers(TaxiType::Ambulance);
    else if (id == "PoliceSedan") car.AddComponent<Vehicles::PoliceCarDispatching>();
}

}  // namespace App::Content

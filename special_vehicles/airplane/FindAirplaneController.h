#pragma once

#include "platform/core/Component.h"
#include "special_vehicles/airplane/IAirplaneController.h"

namespace App::Vehicles::Airplane {

// The component that flies the airplane, whatever its kind, on the object or (withParents) above it; null when
// none. Kept as a component so that a destroyed controller reads as none.
Engine::Component* FindAirplaneController(const Engine::Component& from, bool withParents);

// The controller behind such a component, or null.
inline IAirplaneController* AsAirplaneController(Engine::Component* component) {
    return dynamic_cast<IAirplaneController*>(component);
}

}  // namespace App::Vehicles::Airplane

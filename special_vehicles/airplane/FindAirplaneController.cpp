/*
 * Searches an object, and on request its ancestors, for a component that implements the controller
 * interface. The nearest object wins, and the starting object is tested before its parents.
 */
#include "special_vehicles/airplane/FindAirplaneController.h"

#include "platform/core/GameObject.h"

namespace App::Vehicles::Airplane {

Engine::Component* FindAirplaneController(const Engine::Component& from, bool withParents) {
    for (const Engine::Transform* at = &from.Transform(); at; at = withParents ? at->Parent() : nullptr)
        for (Engine::Component* component : at->GameObject().GetComponents<Engine::Component>())
            if (AsAirplaneController(component)) return component;
    return nullptr;
}

}  // namespace App::Vehicles::Airplane

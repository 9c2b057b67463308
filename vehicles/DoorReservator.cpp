/*
 * A door's holder is one reference, set only while it is empty and cleared only by the same
 * transform.
 */
#include "vehicles/DoorReservator.h"

namespace App::Vehicles {

bool DoorReservator::Reserve(Engine::Transform* value) {
    if (Reserved()) return false;
    reservator = value;
    return true;
}

bool DoorReservator::ReleaseReservation(const Engine::Transform* value) {
    if (!value || reservator.Get() != value) return false;
    reservator = nullptr;
    return true;
}

}  // namespace App::Vehicles

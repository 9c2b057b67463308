#pragma once

#include "platform/core/Component.h"

namespace App::Vehicles {

// Guard of one door: one character at a time gets in or out through it.
class DoorReservator : public Engine::Behaviour {
public:
    // Succeeds only on a free door; a second request of the holder is refused too.
    bool Reserve(Engine::Transform* reservator);
    // Only the holder can free the door.
    bool ReleaseReservation(const Engine::Transform* reservator);

    bool Reserved() const { return static_cast<bool>(reservator); }
    Engine::Transform* Reservator() const { return reservator.Get(); }

private:
    Engine::Ref<Engine::Transform> reservator;
};

}  // namespace App::Vehicles

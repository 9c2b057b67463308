#pragma once

#include "foundation/services/MessageCallback.h"
#include "platform/core/Component.h"

namespace App::Player {
class CrimeManager;
}

namespace App::Vehicles {

// On an airplane that is not the player's to take: the first time he gets in, his wanted level jumps to
// numberOfStars, and from then on the airplane may be removed when he leaves it far behind.
class AirplaneCrimeReporter : public Engine::Behaviour {
public:
    // The star whose threshold the theft adds, 1.2 times over; below 1 the theft goes unreported.
    int numberOfStars = 3;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnAirplaneEnter(const std::any& sender, const std::any& data);
    void Report();

    Engine::Ref<Player::CrimeManager> crimeManager;
    MessageCallback onEnter;
};

}  // namespace App::Vehicles

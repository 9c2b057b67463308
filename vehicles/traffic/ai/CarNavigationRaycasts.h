#pragma once

#include <array>

#include "platform/core/Component.h"
#include "player/ClimbRaycasts.h"

namespace App::Vehicles {

// What one forward look of the targeting driver found; a ray that misses reads 999.
struct NavigationRayReading {
    bool hit = false;
    float distance = Player::Climbing::ClimbRaycast::MissDistance;
};

struct NavigationRayReadings {
    NavigationRayReading middle;
    NavigationRayReading left0;
    NavigationRayReading left1;
    NavigationRayReading right0;
    NavigationRayReading right1;
};

// The six obstacle rays of a car that drives to a target: five ahead (middle, two left, two right) and one
// back. Their directions and positions are the template's; their mask and lengths are set here at creation.
class CarNavigationRaycasts : public Engine::Behaviour {
public:
    int fullMask = ~0;
    // Length of the four side rays, of the front-middle ray and of the back ray.
    float distance = 4.0f;
    float middleRayDistance = 4.0f;
    float backRayDistance = 2.0f;
    Player::Climbing::ClimbRaycast frontMiddle;
    Player::Climbing::ClimbRaycast frontLeft0;
    Player::Climbing::ClimbRaycast frontLeft1;
    Player::Climbing::ClimbRaycast frontRight0;
    Player::Climbing::ClimbRaycast frontRight1;
    Player::Climbing::ClimbRaycast backMiddle;

    void OnCreate() override;

    // How often (physics seconds) each ray may be recast.
    void SetDelay(float delay);
    // The five front rays, each recast when stale.
    NavigationRayReadings ReadFront();
    bool BackHit() { return backMiddle.Hit(); }

private:
    std::array<Player::Climbing::ClimbRaycast*, 6> AllRays();
};

}  // namespace App::Vehicles

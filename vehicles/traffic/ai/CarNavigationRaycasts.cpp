/*
 * Gives six obstacle rays their shared settings and turns the front five into plain readings for
 * the targeting driver.
 */
#include "vehicles/traffic/ai/CarNavigationRaycasts.h"

namespace App::Vehicles {

namespace {
NavigationRayReading Read(Player::Climbing::ClimbRaycast& ray) {
    const bool hit = ray.Hit();
    return {hit, ray.GetHitDistance()};
}
}  // namespace

std::array<Player::Climbing::ClimbRaycast*, 6> CarNavigationRaycasts::AllRays() {
    return {&frontMiddle, &frontLeft0, &frontLeft1, &frontRight0, &frontRight1, &backMiddle};
}

void CarNavigationRaycasts::OnCreate() {
    // Mask and lengths are copied once here, so changing the public fields after creation does not
    // reach the rays.
    for (Player::Climbing::ClimbRaycast* ray : AllRays()) ray->mask = fullMask;
    frontMiddle.distance = middleRayDistance;
    backMiddle.distance = backRayDistance;
    for (Player::Climbing::ClimbRaycast* ray : {&frontLeft0, &frontLeft1, &frontRight0, &frontRight1})
        ray->distance = distance;
}

void CarNavigationRaycasts::SetDelay(float delay) {
    for (Player::Climbing::ClimbRaycast* ray : AllRays()) ray->delay = delay;
}

NavigationRayReadings CarNavigationRaycasts::ReadFront() {
    // The order must match the fields of NavigationRayReadings, which are filled by position.
    return {Read(frontMiddle), Read(frontLeft0), Read(frontLeft1), Read(frontRight0), Read(frontRight1)};
}

}  // namespace App::Vehicles

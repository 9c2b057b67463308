/*
 * Turns a collider into an answer about the player: it is resolved to an entity, which is compared
 * with the player and, if it is a vehicle, its seats are compared with his transform. Cast feeds
 * the hit of a line to Classify; code that has made its own cast can call Classify directly.
 */
#include "ai/perception/PlayerSightLine.h"

#include "foundation/classification/WhoIs.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "player/PlayerModel.h"
#include "vehicles/VehicleComponents.h"

namespace App::AI {

PlayerSightLine::Result PlayerSightLine::Classify(const Engine::Collider* collider,
                                                  const Player::PlayerModel& player) {
    Result result;
    if (!collider) return result;
    const WhoIsResult who = WhoIs::Resolve(*collider, WhoIs::Masks().AIScanner());
    if (who.IsEmpty()) return result;
    result.entity = true;
    result.player = who.Compare(WhoIs::Entities().Player());
    if (who.Compare(WhoIs::Masks().AllVehicles())) {
        const Engine::Transform* seated = player.Transform();
        const auto* vehicle = who.GameObject()->GetComponent<Vehicles::VehicleComponents>();
        // Without the test of seated, a player with no transform would match an empty seat, null
        // against null, and a parked car would pass as his.
        result.playerVehicle =
            seated && vehicle && (vehicle->driver.Get() == seated || vehicle->passenger.Get() == seated);
    }
    return result;
}

PlayerSightLine::Result PlayerSightLine::Cast(const glm::vec3& start, const glm::vec3& end,
                                              const Player::PlayerModel& player, int layerMask) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Linecast(start, end, hit, layerMask, Engine::QueryTriggerInteraction::Ignore)) return {};
    return Classify(hit.collider, player);
}

}  // namespace App::AI

/*
 * Records, for one box and one test, whether something, a vehicle or a moving vehicle entered, and
 * stays switched off after the last of these until the tester lays the row again.
 */
#include "vehicles/traffic/TrafficTesterNode.h"

#include <glm/glm.hpp>

#include "foundation/classification/WhoIs.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace App::Vehicles {

void TrafficTesterNode::OnTriggerEnter(Engine::Collider& other) {
    if (hitMovingVehicle || !(layerMask & (1 << other.GameObject().Layer()))) return;
    // Set before classification, so that whatever is on the watched layers blocks the box, not
    // only vehicles.
    hitObstacle = true;
    const WhoIsResult vehicle = WhoIs::Resolve(other, WhoIs::Entities().Vehicle(), &checkedTransforms);
    if (vehicle.IsEmpty()) return;
    hitVehicle = true;
    const auto* body = vehicle.GameObject()->GetComponent<Engine::Rigidbody>();
    if (body && glm::length(body->Velocity()) > MovingVehicleTreshold) {
        hitMovingVehicle = true;
        GameObject().SetActive(false);
    }
}

void TrafficTesterNode::ResetStates() {
    hitObstacle = hitVehicle = hitMovingVehicle = false;
    checkedTransforms.Clear();
}

void TrafficTesterNode::FakeMovingVehicleHit() {
    // In the tester's search hitObstacle rules out this box, and hitMovingVehicle also the one
    // just downstream of it.
    hitObstacle = hitVehicle = hitMovingVehicle = true;
    GameObject().SetActive(false);
}

}  // namespace App::Vehicles

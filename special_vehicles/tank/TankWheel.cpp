/*
 * Places a visual wheel at its collider's world position each physics step, then copies the spin
 * its track has built up in the controller.
 */
#include "special_vehicles/tank/TankWheel.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "special_vehicles/tank/TankController.h"

namespace App::Vehicles::Tank {

void TankWheel::FixedUpdate() {
    Engine::Transform& self = Transform();
    if (const Engine::WheelCollider* wheel = wheelCollider.Get()) {
        glm::vec3 position;
        glm::quat rotation;
        wheel->GetWorldPose(position, rotation);
        const Engine::Transform* parent = self.Parent();
        // The offset turns with the parent and not with the wheel, or it would circle the axle as
        // the wheel spins.
        self.SetPosition(position + (parent ? parent->TransformDirection(offset) : offset));
    }
    if (const TankController* tank = tankController.Get())
        self.SetLocalRotation(isLeft ? tank->LeftWheelRotation() : tank->RightWheelRotation());
}

}  // namespace App::Vehicles::Tank

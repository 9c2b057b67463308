#include "special_vehicles/motorbike/MotorbikeAnimator.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/WheelCollider.h"

namespace App::SpecialVehicles {

namespace {

// The front wheel's world pose read back as angles may come out turned half round about both axes (x past
// 90 degrees of spin); the steering then reads 180 degrees off, which the handlebar takes back.
float HandlebarAngle(float steer) {
    const float size = std::abs(steer);
    return size > 90.0f && size < 270.0f ? steer + 180.0f : steer;
}

}  // namespace

void MotorbikeAnimator::OnCreate() {
    if (!initialized) SetSpeed(0.0f, 0.0f, Engine::Time::DeltaTime(), false);
}

void MotorbikeAnimator::SetSpeed(float speed, float steerAngle, float deltaTime, bool force) {
    initialized = true;
    // The wheels are placed on the unleaned body; the lean and the steering are put back afterwards.
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (tiltObject) tiltObject->SetLocalRotation(identity);
    if (handles) handles->SetLocalRotation(identity);

    glm::vec3 position;
    glm::quat rotation;
    if (backWheelCollider && backWheel) {
        backWheelCollider->GetWorldPose(position, rotation);
        backWheel->SetPositionAndRotation(position, rotation);
        if (backWheelSuspension) backWheelSuspension->LookAt(backWheel->Position(), Transform().Up());
    }
    float steer = 0.0f;
    if (frontWheelCollider && frontWheel && frontWheelHelper) {
        frontWheelCollider->GetWorldPose(position, rotation);
        frontWheel->SetPosition(position);
        frontWheelHelper->SetRotation(rotation);
        const glm::vec3 angles = frontWheelHelper->LocalEulerAngles();
        frontWheel->SetLocalRotation(Engine::Mathf::Euler(angles.x, 0.0f, 0.0f));
        steer = angles.y;
    }

    // Squared, so that reversing leans the same way as riding forward.
    float lean = -Engine::Mathf::Clamp(speed * speed * steerAngle / tiltCoeff, -maxTiltAngle, maxTiltAngle);
    if (!force) {
        const float step = tiltSpeed * deltaTime;
        lean = Engine::Mathf::Clamp(lean, lastTiltAngle - step, lastTiltAngle + step);
    }
    lastTiltAngle = lean;
    if (tiltObject) tiltObject->SetLocalRotation(Engine::Mathf::Euler(0.0f, 0.0f, lean));
    if (handles) handles->SetLocalRotation(Engine::Mathf::Euler(0.0f, HandlebarAngle(steer), 0.0f));
}

}  // namespace App::SpecialVehicles

/*
 * Keeps track of the vert ramp under the wheel and turns the board's velocity into a jump along
 * that ramp's face. Wheel contacts choose the ramp; ResolveJump then moves a helper transform to
 * its coping and splits the velocity along the helper's axes. GetVertAirPosition reads the same
 * helper later in the flight, so it still works after Clear has dropped the ramp.
 */
#include "special_vehicles/street/RampTracker.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/skatepark/VertRamp.h"

namespace App::SpecialVehicles {

void RampTracker::OnCreate() { rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(GameObject()); }

void RampTracker::Start() { Helper(); }

void RampTracker::OnDestroy() {
    if (Engine::Transform* helper = helperTransform.Get()) Engine::Destroy(&helper->GameObject());
}

void RampTracker::MarkHit(const Engine::WheelHit& wheelHit) {
    hit = wheelHit;
    hit.collider = nullptr;
    // A repeated contact ends here, so the component lookup runs only when the collider changes.
    // Losing the collider counts as a change and drops the ramp.
    if (wheelHit.collider == _collider.Get()) return;
    _collider = wheelHit.collider;
    ramp = wheelHit.collider ? wheelHit.collider->GameObject().GetComponent<VertRamp>() : nullptr;
}

bool RampTracker::IsAboveRamp() const {
    const VertRamp* tracked = ramp.Get();
    return tracked && Transform().Position().y > tracked->TranslateCopingPosition().y;
}

void RampTracker::Clear() {
    ramp = nullptr;
    // Were this kept, MarkHit would take the next touch of the same ramp for a repeat and leave it
    // untracked.
    _collider = nullptr;
}

Engine::Transform* RampTracker::Helper() {
    if (!helperTransform) helperTransform = &Engine::GameObject::Create("_RampTrackerHelper_")->Transform();
    return helperTransform.Get();
}

Engine::Transform* RampTracker::PlaceHelper() {
    Engine::Transform* helper = Helper();
    // The ramp is dereferenced unchecked, so callers must first make sure that one is tracked.
    const VertRamp& tracked = *ramp.Get();
    helper->SetPositionAndRotation(tracked.TranslateCopingPosition(),
                                   Engine::Mathf::LookRotation(tracked.TranslateVertNormal()));
    return helper;
}

VertJumpData RampTracker::ResolveJump() {
    const VertRamp* tracked = ramp.Get();
    if (!tracked) return {};
    const Engine::Transform& coping = *PlaceHelper();
    const glm::vec3 velocity = rigidbody ? rigidbody->Velocity() : glm::vec3(0.0f);
    // Local z points out of the face, so riding into it is negative: at 10 m/s toward the face
    // with maxSpeed 25, the blend below is 0.4.
    const glm::vec3 local = coping.InverseTransformDirection(velocity);
    // Rushing at the face, the board must climb higher before the ramp sends it up along it.
    const float threshold =
        Engine::Mathf::Lerp(tracked->TranslateMinVertY(), tracked->TranslateVertY(minVertY), -local.z / maxSpeed);
    const glm::vec3 alongFace = coping.TransformDirection({local.x, local.y, 0.0f});
    // The length is zero for a board at rest or moving straight at the face; the direction then
    // stays zero instead of dividing by zero.
    const float length = glm::length(alongFace);
    VertJumpData jump;
    jump.jumpDirection = length > 0.0f ? alongFace / length : glm::vec3(0.0f);
    jump.isVertJump = Transform().Position().y > threshold;
    jump.vertNormal = tracked->TranslateVertNormal();
    jump.isCorner = tracked->IsCorner();
    return jump;
}

glm::vec3 RampTracker::GetVertAirPosition() const {
    const Engine::Transform* coping = helperTransform.Get();
    if (!coping) return Transform().Position();
    glm::vec3 local = coping->InverseTransformPoint(Transform().Position());
    // With the default band, a local z of 0.9 becomes 0.5 and -0.1 becomes 0.2, while height and
    // place along the coping are untouched.
    local.z = glm::clamp(local.z, minVertOffset, maxVertOffset);
    return coping->TransformPoint(local);
}

}  // namespace App::SpecialVehicles

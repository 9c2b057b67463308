/*
 * Drives a helicopter through parked, rising, flying and landing phases from the public `active`
 * flag. Update spots a fresh switch-on by comparing `active` with `rotorRunning`, and handles the
 * visuals, sound, colliders and landing timer. FixedUpdate does the motion those flags ask for:
 * the kinematic rise, then the landing push. Land starts the timer whose end makes Update clear
 * `active`.
 */
#include "special_vehicles/HelicopterManager.h"

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "foundation/world/RotateObject.h"
#include "gui/flight/TiltController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Renderer.h"
#include "special_vehicles/helicopter/HelicopterController.h"

namespace App::SpecialVehicles {

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}
}  // namespace

void HelicopterManager::OnCreate() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
    health = GetComponentInChildren<Health>(true);
    controller = GetComponent<Player::HelicopterController>();
    tiltController = GetComponentInChildren<Player::TiltController>(true);
    groundCollider = ServiceLocator::GetGameObject(Tags::HeliGroundCollider);
    rotorSound = GetComponent<Engine::AudioSource>();
}

bool HelicopterManager::Dead() const { return health && health->Dead(); }

// The ray starts at the object's own position, and the mask limits it to four layers. With
// landDistance at 30, ground 25 units below counts and ground 40 below does not.
bool HelicopterManager::HitLand() const {
    constexpr int groundLayers =
        (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Climbable) | (1 << Layers::Ground);
    return Engine::Physics::Raycast(Transform().Position(), {0.0f, -1.0f, 0.0f}, landDistance, groundLayers);
}

bool HelicopterManager::CanLand() const { return active && !raising && !landing && !Dead() && HitLand(); }

// A second call during a landing fails CanLand, so it cannot restart the timer and prolong the
// descent.
void HelicopterManager::Land() {
    if (!CanLand()) return;
    landing = true;
    SetActive(areaCollider, false);
    SetActive(groundCollider, false);
    landingStopTimer.Run(landDuration);
}

void HelicopterManager::Update() {
    // Returning here also skips the landing timer, so a death in mid-landing leaves `active` and
    // `landing` as they were.
    if (Dead()) {
        SetActive(areaCollider, false);
        return;
    }
    // Must come before ShowRotor, which copies `active` into `rotorRunning`; after it this test
    // could never hold and no rise would start.
    if (active && !rotorRunning) {
        raising = true;
        if (rotorSound && !rotorSound->IsPlaying()) rotorSound->Play();
    }
    // Land has already switched this collider off, and without the check the next frame would
    // switch it back on.
    if (!landing) SetActive(areaCollider, active);
    ShowRotor();
    if (!active) Park();
    if (landingStopTimer.Done()) {
        landingStopTimer.Stop();
        landing = false;
        // The pilot steps out at his next frame; the next frame here parks the helicopter.
        active = false;
    }
}

void HelicopterManager::ShowRotor() {
    rotorRunning = active;
    SetActive(propelerBlur, active);
    if (RotateObject* rotor = propelerRotator.Get()) {
        rotor->SetEnabled(active);
        if (auto* blades = rotor->GetComponent<Engine::Renderer>()) blades->SetEnabled(!active);
    }
    if (tiltController) tiltController->SetEnabled(active);
}

// Runs on every living frame out of use, so a switch-off in mid-rise cancels the rise too. Being
// kinematic, the body then stays put instead of falling.
void HelicopterManager::Park() {
    raising = false;
    if (controller) controller->SetEnabled(false);
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    if (rotorSound && rotorSound->IsPlaying()) rotorSound->Stop();
}

void HelicopterManager::FixedUpdate() {
    if (Dead()) return;
    if (raising) {
        Engine::Transform& self = Transform();
        const glm::vec3 at = self.Position();
        // A helicopter already at or above minY skips the climb and goes straight to flight.
        // Otherwise it climbs by raisingSpeed times the step, so 2 units per second over a 0.02
        // second step gives 0.04 units.
        if (minY <= at.y) {
            EndRise();
            return;
        }
        self.SetPosition(Engine::Mathf::MoveTowards(at, {at.x, minY, at.z}, raisingSpeed * Engine::Time::FixedDeltaTime()));
    } else if (landing && _rigidbody) {
        _rigidbody->AddForce(glm::vec3(0.0f, -1.0f, 0.0f) * landForce);
    }
}

void HelicopterManager::EndRise() {
    raising = false;
    // Follows `active` rather than being plainly true, so a helicopter switched off before its
    // rise ends gets no flight controls.
    if (controller) controller->SetEnabled(active);
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
    SetActive(groundCollider, true);
}

}  // namespace App::SpecialVehicles

/*
 * Drives the smoke and the trail of one wheel. EmitTyreSmoke can be called again during a skid: it
 * moves and replays the smoke, but lays a new trail only while isSkidding is false. EndSkidTrail
 * hands the trail to a parent shared by the wheels.
 */
#include "vehicles/car/WheelEffects.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/WheelCollider.h"

namespace App::Vehicles {

void WheelEffects::Start() {
    WheelCollider();
    if (!skidTrailsDetachedParent)
        skidTrailsDetachedParent = &Engine::GameObject::Create(DetachedTrailsName)->Transform();
}

Engine::WheelCollider* WheelEffects::WheelCollider() {
    if (!m_WheelCollider) m_WheelCollider = CustomKestruneExtensions::GetComponentSafe<Engine::WheelCollider>(*this);
    return m_WheelCollider.Get();
}

void WheelEffects::EmitTyreSmoke() {
    // The call fills the cached m_WheelCollider, which is what makes the direct use after it
    // valid; without a collider the smoke sits at the wheel's centre.
    const float radius = WheelCollider() ? m_WheelCollider->Radius() : 0.0f;
    if (skidParticles) {
        skidParticles->Transform().SetPosition(Transform().Position() - Transform().Up() * radius);
        skidParticles->Play();
    }
    if (!isSkidding) StartSkidTrail();
}

void WheelEffects::StartSkidTrail() {
    // Set before the prefab test, so that a wheel without a trail still counts as skidding and
    // EndSkidTrail stops its smoke.
    isSkidding = true;
    if (!SkidTrailPrefab) return;
    const float radius = WheelCollider() ? m_WheelCollider->Radius() : 0.0f;
    const glm::vec3 contact = Transform().Position() + Transform().TransformDirection(glm::vec3(0.0f, -radius, 0.0f));
    // A child of the wheel, so that it follows the wheel and marks its path until it is detached.
    if (Engine::GameObject* trail =
            Engine::Instantiate(*SkidTrailPrefab, contact, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &Transform()))
        m_SkidTrail = &trail->Transform();
}

void WheelEffects::EndSkidTrail() {
    if (!isSkidding) return;
    isSkidding = false;
    if (m_SkidTrail) {
        // Detached before the delayed destroy, or the wheel would drag the trail along for its
        // last 10 seconds.
        m_SkidTrail->SetParent(skidTrailsDetachedParent.Get(), true);
        Engine::Destroy(&m_SkidTrail->GameObject(), TrailLifetime);
        m_SkidTrail = nullptr;
    }
    if (skidParticles) skidParticles->Stop();
}

}  // namespace App::Vehicles

/*
 * Scales a particle system's lifetime, size and colour with an airplane's throttle. Start stores
 * the authored look as the full-throttle end and then sets the idle look; Update blends between
 * the two while the airplane is active.
 */
#include "special_vehicles/airplane/AirplaneJetEffect.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "special_vehicles/airplane/FindAirplaneController.h"

namespace App::Vehicles::Airplane {

using Engine::Mathf;

namespace {

// At no throttle the jets keep this share of their authored size.
constexpr float IdleSizeShare = 0.3f;

}  // namespace

void AirplaneJetEffect::Start() {
    controller = FindAirplaneController(*this, true);
    particles = GetComponent<Engine::ParticleSystem>();
    // The authored values must be read before SetJets first overwrites them, or the idle look
    // would become the full-throttle one.
    if (const Engine::ParticleSystem* system = particles.Get()) {
        originalStartLifetime = system->Main().startLifetime;
        orginalStartSize = system->Main().startSize;
        originalStartColour = system->Main().startColor;
    }
    SetJets(0.0f);
}

IAirplaneController* AirplaneJetEffect::Controller() const { return AsAirplaneController(controller.Get()); }

void AirplaneJetEffect::Update() {
    const IAirplaneController* flying = Controller();
    if (flying && flying->IsActive()) SetJets(flying->Throttle());
}

void AirplaneJetEffect::SetJets(float throttle) {
    Engine::ParticleSystem* system = particles.Get();
    if (!system) return;
    const float t = Mathf::Clamp01(throttle);
    Engine::ParticleMainModule& main = system->Main();
    // Each blend starts from the stored values, not the current ones, so repeated calls do not
    // drift. At throttle 0.5 the size is 0.65 of the authored one and the lifetime is half.
    main.startLifetime = Mathf::Lerp(0.0f, originalStartLifetime, t);
    main.startSize = Mathf::Lerp(IdleSizeShare * orginalStartSize, orginalStartSize, t);
    main.startColor = glm::mix(minColour, originalStartColour, t);
}

}  // namespace App::Vehicles::Airplane

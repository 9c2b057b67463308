#include "player/flight/FlightAssembly.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "player/definition/WingsAnimationHandler.h"
#include "player/flight/FlyController.h"
#include "player/flight/WingsAudio.h"
#include "player/flight/WingsController.h"

namespace App::Player {

namespace {
// Between the shoulder blades.
constexpr glm::vec3 WingsAt{0.0f, 1.35f, -0.15f};
// Strong enough to carry a 70 kg character: the lift-up clears the ground in its 0.4 s, and steering reaches
// a brisk pace against the flight's drag.
constexpr float LiftForce = 2000.0f;
constexpr float SinkForce = 1500.0f;
constexpr float SteerForce = 1500.0f;

void AddWingsSound(Engine::GameObject& wings) {
    auto* flap = wings.AddComponent<Engine::AudioSource>();
    flap->SetPlayOnAwake(false);
    flap->SetSpatialBlend(1.0f);
    flap->SetMaxDistance(30.0f);
    // A whoosh stands in for the flap until the wings have a sound of their own.
    flap->SetClip(Engine::AudioClip::Load("Audio/Swing2"));
    wings.AddComponent<WingsAudio>();
}

Engine::ParticleSystem* AddTrail(Engine::GameObject& wings) {
    Engine::GameObject* trail = Engine::GameObject::Create("FlightTrail", &wings.Transform());
    auto* particles = trail->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleMainModule& main = particles->Main();
    main.playOnAwake = false;
    main.startLifetime = 0.4f;
    main.startSpeed = 1.0f;
    main.startSize = 0.05f;
    main.startColor = {1.0f, 1.0f, 1.0f, 0.6f};
    particles->Emission().rateOverTime = 30.0f;
    particles->Shape().radius = 0.6f;
    return particles;
}
}  // namespace

Engine::GameObject& AddWingsFlight(Engine::GameObject& root) {
    Engine::GameObject* wings = Engine::GameObject::Create("Wings", &root.Transform());
    wings->Transform().SetLocalPosition(WingsAt);
    auto* wingsAnimator = wings->AddComponent<Engine::Animator>();
    wingsAnimator->SetController(Engine::AnimatorController::Load("Animation/Wings"));
    AddWingsSound(*wings);
    root.AddComponent<Definition::WingsAnimationHandler>()->SetWingsAnimator(wingsAnimator);
    root.AddComponent<WingsController>();

    auto* fly = root.AddComponent<FlyController>();
    fly->flyStyle = FlyController::FlyStyle::Wings;
    fly->flyType = 1.0f;
    fly->upForce = LiftForce;
    fly->downForce = SinkForce;
    fly->horizontalForce = SteerForce;
    // No flight sound of its own: the flaps are heard.
    fly->particleSystems.emplace_back(AddTrail(*wings));
    return *wings;
}

}  // namespace App::Player

/*
 * Builds the speed streaks and decides at each physics step whether they are seen and where they
 * point. The checks run in a fixed order: moving slowly on the ground hides them, a running rope
 * then decides alone by its pull speed, and otherwise the body's velocity is compared with a
 * threshold. AddTo creates the objects, and FixedUpdate does nothing until the streaks, the rigid
 * body and the character control are there.
 */
#include "player/SpeedParticlesManager.h"

#include <glm/glm.hpp>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/RopeController.h"

namespace App::Player {

void SpeedParticlesManager::AddTo(Engine::GameObject& root) {
    constexpr glm::vec3 pivotAt{0.0f, 1.2f, 0.0f};
    constexpr float ahead = 2.5f;
    Engine::GameObject* pivot = Engine::GameObject::Create("SpeedStreaksPivot", &root.Transform());
    pivot->Transform().SetLocalPosition(pivotAt);
    Engine::GameObject* streaks = Engine::GameObject::Create("SpeedStreaks", &pivot->Transform());
    streaks->Transform().SetLocalPosition({0.0f, 0.0f, ahead});
    streaks->Transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    streaks->SetActive(false);
    auto* effect = streaks->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleMainModule& main = effect->Main();
    // At a speed of 20 for 0.25 s a streak travels 5 m, from 2.5 m ahead of the pivot to 2.5 m
    // behind it.
    main.startLifetime = 0.25f;
    main.startSpeed = 20.0f;
    main.startSize = 0.04f;
    main.startColor = {1.0f, 1.0f, 1.0f, 0.5f};
    effect->Emission().rateOverTime = 80.0f;
    effect->Shape().radius = 1.2f;
    root.AddComponent<SpeedParticlesManager>()->partiklyAir = streaks;
}

void SpeedParticlesManager::OnCreate() {
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
    characterController = CustomKestruneExtensions::GetComponentSafe<CharacterControl>(*this);
    ropeController = GetComponent<RopeController>();
}

void SpeedParticlesManager::FixedUpdate() {
    if (!partiklyAir || !characterController || !_rigidbody) return;
    const bool runningFast = characterController->RunningFast();
    if (!runningFast && characterController->Grounded()) {
        Show(false);
        return;
    }
    if (ropeController && ropeController->Running()) {
        // A long pull slows as it goes, so the streaks vanish while the rope still runs, once its
        // speed falls to 35.
        const bool quickPull = ropeController->pullToRopeSpeed > RopePullThreshold;
        if (quickPull) Turning().LookAt(ropeController->ParticleDir());
        Show(quickPull);
        return;
    }
    // At 10 m/s the streaks show for a fast runner but not for a falling character.
    targetMag = runningFast ? RunningFastThreshold : AirborneThreshold;
    const glm::vec3 velocity = _rigidbody->Velocity();
    if (glm::length(velocity) > targetMag) {
        Engine::Transform& turning = Turning();
        turning.LookAt(turning.Position() + velocity);
        Show(true);
    } else {
        Show(false);
    }
}

void SpeedParticlesManager::Show(bool shown) {
    // Called at physics steps, so it acts only on a change.
    if (partiklyAir->ActiveSelf() != shown) partiklyAir->SetActive(shown);
}

// The streaks' parent is the part that turns; an effect placed at the top of the scene turns itself.
Engine::Transform& SpeedParticlesManager::Turning() const {
    Engine::Transform* parent = partiklyAir->Transform().Parent();
    return parent ? *parent : partiklyAir->Transform();
}

}  // namespace App::Player

#include "foundation/effects/GameplayEffect.h"

#include "platform/particles/ParticleSystem.h"

namespace App::Effects {

void GameplayEffect::Initialize(ReturnToCacheCallback returnToCacheCallback) {
    parentOrginal = Transform().Parent();
    particles.clear();
    for (Engine::ParticleSystem* system : GetComponentsInChildren<Engine::ParticleSystem>(true))
        particles.emplace_back(system);
    returnToCache = std::move(returnToCacheCallback);
    OnInitialize();
}

void GameplayEffect::Activate(const glm::vec3& position, Engine::Transform* parentOverride) {
    ++generation;
    if (parentOverride) Transform().SetParent(parentOverride, true);
    Transform().SetPosition(position);
    GameObject().SetActive(true);
    // Every system is in the list, so each plays alone rather than again through its parents.
    for (const auto& system : particles)
        if (system) system->Play(false);
    if (deactivationTime > 0.0f) timer.Run(deactivationTime);
    OnActivate();
}

void GameplayEffect::Update() {
    OnUpdate();
    if (timer.Done()) Deactivate();
}

void GameplayEffect::Deactivate() {
    // A pending end (Deactivate(duration)) must not carry over to the instance's next use.
    timer.Stop();
    if (Transform().Parent() != parentOrginal.Get()) Transform().SetParent(parentOrginal.Get(), true);
    for (const auto& system : particles)
        if (system) system->Stop(false);
    GameObject().SetActive(false);
    if (returnToCache) returnToCache(*this);
    OnDeActivate();
}

void GameplayEffect::Deactivate(float duration) {
    timer.Run(duration);
}

void GameplayEffect::ResetTimer() {
    // Without a life time the effect belongs to its user: a restart must not give it one.
    if (deactivationTime > 0.0f) timer.Run(deactivationTime);
}

}  // namespace App::Effects

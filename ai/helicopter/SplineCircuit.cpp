#include "ai/helicopter/SplineCircuit.h"

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/helpers/Vector3Extensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/wanted/CrimeManager.h"

namespace App::AI {

void SplineCircuit::OnCreate() { checkTimer.FakeDone(CheckInterval); }

void SplineCircuit::Update() {
    if (!checkTimer.Done()) return;
    checkTimer.Run(CheckInterval);
    const bool active = PlayerWantedNearby();
    if (Engine::GameObject* path = spline.Get()) path->SetActive(active);
    if (Engine::GameObject* flyer = vehicle.Get()) flyer->SetActive(active);
}

bool SplineCircuit::PlayerWantedNearby() {
    // Found on the first check, not when the circuit is built: the city is built before the player and the
    // wanted level exist, and a service missed once stays missed for the scene.
    if (!servicesFound) {
        servicesFound = true;
        crimeManager = ServiceLocator::Get<Player::CrimeManager>();
        if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
            playerTransform = &player->Transform();
    }
    const Player::CrimeManager* crime = crimeManager.Get();
    const Engine::Transform* player = playerTransform.Get();
    if (!crime || !player) return false;
    const glm::vec3 across = Vector3Extensions::RemoveVertical(player->Position() - Transform().Position());
    return glm::length(across) < ActiveRadius && crime->StarCount() > MinStars;
}

}  // namespace App::AI

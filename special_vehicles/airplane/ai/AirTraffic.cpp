/*
 * Carries one flight from launch to removal, with two pieces of state that change at different
 * times: isRunning drops when the path ends, while the airplane reference stays until the airplane
 * is removed. Update watches for the state in between and removes the airplane once the player is
 * far enough away, then reports to the owner. Initalize has to come before the other calls, as it
 * finds the path, the boxes and the player.
 */
#include "special_vehicles/airplane/ai/AirTraffic.h"

#include <limits>

#include "foundation/classification/Layers.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/spline/SplinePath.h"
#include "player/PlayerModel.h"
#include "special_vehicles/airplane/ai/AirplaneAIController.h"
#include "special_vehicles/airplane/ai/BoundsValidator.h"

namespace App::Vehicles::Airplane::AI {

void AirTraffic::Initalize(Finished finishedCallback) {
    if (initialized) return;
    initialized = true;
    layerMask = 1 << Layers::Impact;
    finished = std::move(finishedCallback);
    spline = GetComponentInChildren<Engine::SplinePath>(true);
    player = &ServiceLocator::GetPlayerModel();
    for (BoundsValidator* validator : GetComponentsInChildren<BoundsValidator>(true))
        validators.emplace_back(validator);
    OnInitialize();
}

bool AirTraffic::IsReady() {
    // An airplane that has ended its path but still stands there also keeps the traffic busy.
    if (isRunning || airplane) return false;
    for (const Engine::Ref<BoundsValidator>& validator : validators)
        if (validator && !validator->Validate(layerMask)) return false;
    return true;
}

bool AirTraffic::Run(const Engine::Template& airplaneTemplate) {
    if (!spline || spline->Segments().empty()) {
        Engine::Debug::LogError("Air traffic '{0}' has no flight path.", GameObject().Name());
        return false;
    }
    Engine::GameObject* made = Engine::Instantiate(airplaneTemplate, spline->Segments().front().StartPosition());
    auto* controller = made->GetComponent<AirplaneAIController>();
    if (!controller) {
        Engine::Debug::LogError("Airplane '{0}' has no AirplaneAIController to fly it.", airplaneTemplate.Name());
        Engine::DestroyImmediate(made);
        return false;
    }
    airplane = controller;
    // Initialize switches the follower off and notes its speed, both of which must happen before
    // Run switches it on and the path starts to change that speed.
    controller->Initialize();
    made->SetActive(true);
    isRunning = true;
    controller->Run(*this, [this](AirplaneAIController&) { OnAirplanePathFinished(); });
    OnRun();
    return true;
}

void AirTraffic::Stop(bool force) {
    // The hook runs while isRunning still holds its old value, so an override can tell whether a
    // flight was under way.
    OnStop();
    isRunning = false;
    if (airplane && force) RemoveAirplane();
}

void AirTraffic::Update() {
    if (!isRunning && airplane) TryDespawnAirplane();
    OnUpdate(Engine::Time::DeltaTime());
}

void AirTraffic::TryDespawnAirplane() {
    // At the default 200 an airplane 199 away stays and one exactly 200 away goes. Without a
    // player the distance is infinite, so it goes at once.
    if (PlayerDistanceToAirplane() < airplaneDespawnDistance) return;
    RemoveAirplane();
    // Reported last, when the airplane reference is already empty, so the owner may call Stop from
    // inside the callback.
    if (finished) finished(*this);
}

float AirTraffic::PlayerDistanceToAirplane() const {
    const Engine::Transform* playerTransform = player ? player->Transform() : nullptr;
    if (!playerTransform || !airplane) return std::numeric_limits<float>::infinity();
    return glm::distance(playerTransform->Position(), airplane->Transform().Position());
}

// Needs an airplane; both callers make sure of one. Clean drops the callback into this traffic
// before the object is destroyed.
void AirTraffic::RemoveAirplane() {
    AirplaneAIController* controller = airplane.Get();
    airplane = nullptr;
    controller->Clean();
    controller->GameObject().SetActive(false);
    Engine::Destroy(&controller->GameObject());
}

}  // namespace App::Vehicles::Airplane::AI

/*
 * Keeps a list of interactive objects and picks the nearest one whose reach covers the player.
 * Initialize fills the list from tagged objects and enables Update, whose timer decides when Scan
 * runs; Register and Unregister change the list that the next scan reads.
 */
#include "foundation/interaction/InteractiveObjectSensor.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"

namespace App::Interaction {

void InteractiveObjectSensor::Initialize(PlayerTransformSource source) {
    playerTransform = std::move(source);
    for (Engine::GameObject* go : ServiceLocator::GetGameObjects(Tags::Interaction))
        if (auto* found = go->GetComponent<Interaction::InteractiveObject>()) list.emplace_back(found);
    isInitialized = true;
}

void InteractiveObjectSensor::Update(float deltaTime) {
    if (!isInitialized) return;
    scanTimer -= deltaTime;
    // The timer starts at 0, so the first update after Initialize scans at once.
    if (scanTimer > 0.0f) return;
    scanTimer = SCAN_INTERVAL;
    Scan();
}

void InteractiveObjectSensor::Register(Interaction::InteractiveObject* object) { list.emplace_back(object); }

void InteractiveObjectSensor::Unregister(Interaction::InteractiveObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == object; });
    if (it != list.end()) list.erase(it);
}

void InteractiveObjectSensor::Scan() {
    // Cleared first, so the answer is null when there is no player or nothing is in reach.
    interactiveObject = nullptr;
    const Engine::Transform* player = playerTransform ? playerTransform() : nullptr;
    if (!player) return;
    float best = std::numeric_limits<float>::max();
    for (const auto& entry : list) {
        Interaction::InteractiveObject* object = entry.Get();
        if (!object) continue;
        const float distance = glm::distance(player->Position(), object->Transform().Position());
        const float reach = object->InteractionDistance() > 0.0f ? object->InteractionDistance() : SCAN_DISTANCE;
        // A distance equal to the reach still counts, and of two equally near objects the later in
        // the list wins.
        if (distance > best || distance > reach) continue;
        interactiveObject = object;
        best = distance;
    }
}

}  // namespace App::Interaction

/*
 * Collects burning vehicles into a list once per interval and answers searches from that list
 * alone. A fire that starts between two rebuilds is found only after the next one, and a fire that
 * goes out stays listed until then, because the search tests existence and distance but not the
 * flames.
 */
#include "ai/monitors/FiresMonitor.h"

#include "foundation/classification/Tags.h"
#include "foundation/fire/FireManager.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vehicles/parking/DestroyGameObject.h"

namespace App::AI {

void FiresMonitor::OnCreate() { checkTimer.Run(CheckInterval); }

void FiresMonitor::Update() {
    if (!checkTimer.Done()) return;
    checkTimer.Run(CheckInterval);
    Rebuild();
}

void FiresMonitor::Rebuild() {
    // Clearing keeps the vector's capacity, so later rebuilds reuse the memory.
    fires.clear();
    for (Engine::GameObject* vehicle : ServiceLocator::GetGameObjects(Tags::Vehicle)) {
        auto* fire = vehicle->GetComponent<FireManager>();
        if (!fire || !fire->IsInFire()) continue;
        const auto* despawner = vehicle->GetComponent<Vehicles::DestroyGameObject>();
        if (fire->IsWreck() || (despawner && despawner->Enabled())) fires.emplace_back(fire);
    }
}

FireManager* FiresMonitor::FindFireWithinDistance(const glm::vec3& origin, float maxDistance) const {
    for (const Engine::Ref<FireManager>& fire : fires)
        if (fire && glm::distance(fire->Transform().Position(), origin) <= maxDistance) return fire.Get();
    return nullptr;
}

}  // namespace App::AI

#include "ai/NavMeshUtils.h"

#include "foundation/helpers/Vector3Extensions.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace App::AI {

glm::vec3 NavMeshUtils::FindValidNavMeshPosition(const ScanInput* input) {
    if (!input || input->MaxScanDistance <= 0.0f) return glm::vec3(0.0f);
    const float stepAngle = input->ScanAngle > 0.0f ? input->ScanAngle : DefaultScanAngle;
    // A step that does not advance would scan the same ring for ever.
    if (input->ScanStep <= 0.0f) return glm::vec3(0.0f);
    const auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    for (float ring = input->MinScanDistance; ring < input->MaxScanDistance; ring += input->ScanStep) {
        glm::vec3 candidate = input->Pivot + input->StartDirection * ring;
        for (float swept = 0.0f; swept < 360.0f; swept += stepAngle) {
            Engine::NavMeshHit hit;
            if (navigation.SamplePosition(candidate, hit, input->MaxScanDistance) &&
                (!input->Validate || input->Validate(hit.position)))
                return hit.position;
            candidate = Vector3Extensions::RotateAround(candidate, input->Pivot, {0.0f, stepAngle, 0.0f});
        }
    }
    return glm::vec3(0.0f);
}

}  // namespace App::AI

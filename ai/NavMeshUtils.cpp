#include "ai/NavMeshUtils.h"

#include "foundation/helpers/Vector3Extensions.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

namespace App::AI {

namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

glm::vec3 NavMeshUtils::FindValidNavMeshPosition(const ScanInput* input) {
    if (!input || input->MaxScanDistance <= 0.0f) return glm::vec3(0.0f);
    const float stepAngle = input->ScanAngle > 0.0f ? input->ScanAngle : DefaultScanAngle;
    // A step that does not advance would scan the same ring for ever.
    if (input->ScanStep <= 0.0f) return glm::vec3(0.0f);
    // Flattened and made whole again: the camera's forward looking steeply down keeps little of its length on
    // the ground, which would draw every ring close round the pivot.
    glm::vec3 direction{input->StartDirection.x, 0.0f, input->StartDirection.z};
    direction = glm::length(direction) > MinDirectionLength ? glm::normalize(direction) : glm::vec3(0.0f, 0.0f, 1.0f);
    const auto& navigation = Engine::World::Current().Module<Engine::NavigationWorld>();
    for (float ring = input->MinScanDistance; ring < input->MaxScanDistance; ring += input->ScanStep) {
        glm::vec3 candidate = input->Pivot + direction * ring;
        for (float swept = 0.0f; swept < 360.0f; swept += stepAngle) {
            Engine::NavMeshHit hit;
            // The sample reaches far, so a candidate over a gap in the mesh may snap back toward the pivot: a
            // point nearer than the first ring would put the vehicle beside the player.
            if (navigation.SamplePosition(candidate, hit, input->MaxScanDistance) &&
                FlatDistance(hit.position, input->Pivot) >= input->MinScanDistance &&
                (!input->Validate || input->Validate(hit.position)))
                return hit.position;
            candidate = Vector3Extensions::RotateAround(candidate, input->Pivot, {0.0f, stepAngle, 0.0f});
        }
    }
    return glm::vec3(0.0f);
}

}  // namespace App::AI

#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace App::AI {

// Ring scans for a valid point of the navigation mesh, used by the war-vehicle spawners to find where a
// vehicle may arrive.
class NavMeshUtils {
public:
    struct ScanInput {
        glm::vec3 Pivot{0.0f};
        glm::vec3 StartDirection{0.0f, 0.0f, 1.0f};
        float MinScanDistance = 0.0f;
        float MaxScanDistance = 0.0f;
        // Degrees between candidates on a ring; 0 or less counts as 30.
        float ScanAngle = 10.0f;
        // Metres between rings.
        float ScanStep = 3.0f;
        // Optional: a sampled point must also pass this.
        std::function<bool(const glm::vec3&)> Validate;
    };

    static constexpr float DefaultScanAngle = 30.0f;
    // A start direction with less than this along the ground counts as none: the rings start toward +Z.
    static constexpr float MinDirectionLength = 1e-4f;

    // Rings from MinScanDistance outward while below MaxScanDistance, each swept round the pivot from
    // StartDirection taken along the ground at full length (whatever its height or length): the first mesh
    // point (sampled within MaxScanDistance of a candidate) that lies no nearer the pivot than MinScanDistance
    // and passes Validate. The zero vector when none does, or when there is nothing to scan.
    static glm::vec3 FindValidNavMeshPosition(const ScanInput* input);
};

}  // namespace App::AI

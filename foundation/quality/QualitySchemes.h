#pragma once

#include <vector>

namespace App {

// Traffic limits of one graphics level. The readers (traffic spawner, traffic manager, spawn-position tester,
// distance despawner) decide how each limit is used. The defaults are the safe scheme used when the
// authored table lacks a level.
struct VehicleSpawnScheme {
    float minDistance = 30.0f;
    float maxDistance = 90.0f;
    float destroyDistance = 120.0f;
    int maxBikeCount = 2;
    int maxVehicleCount1 = 10;
    int maxVehicleCount2 = 7;
    int maxVehicleCount3 = 4;
    int minRouteCount1 = 3;
    int minRouteCount2 = 2;
};

struct QualityScheme {
    VehicleSpawnScheme vehicleSpawn;
};

// The authored table of schemes, one per graphics level: 0 low, 1 medium, 2 high, 3 very high.
struct QualitySchemes {
    static constexpr int LevelCount = 4;

    std::vector<QualityScheme> schemes;

    // The scheme of a saved graphics level: clamped to 0..3, the fraction dropped (1.9 is level 1). A table
    // without that level is an authoring error: it is logged and the nearest lower level stands in, or the
    // safe default scheme when the table is empty. A short table is logged even when the level is there.
    const QualityScheme& SchemeFor(float graphicQuality) const;

    static int LevelOf(float graphicQuality);
    // The safe scheme that stands in for a missing table or level.
    static const QualityScheme& DefaultScheme();
};

}  // namespace App

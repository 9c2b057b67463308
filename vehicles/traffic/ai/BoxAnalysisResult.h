#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace App::Vehicles {

// What one analysis of an AI car's obstacle box found: up to four vehicle roots, and whether anything it
// could not classify was there.
class BoxAnalysisResult {
public:
    static constexpr int Capacity = 4;

    // A fifth and later vehicle are dropped: four are enough to judge the obstacle.
    void AddVehicle(Engine::Transform& vehicle);
    void MarkUnknown() { hitUnknown = true; }
    bool HitUnknown() const { return hitUnknown; }
    int VehicleCount() const { return static_cast<int>(vehicles.size()); }
    bool HitVehicle(const Engine::Transform& vehicle) const;
    // Something that will not move away by itself: anything unknown, a car nobody drives or the player
    // drives, a car that is itself stuck, or a car whose own last analysis holds this car (the two block each
    // other).
    bool HitImobileObstacle(const Engine::Transform& thisVehicle) const;

private:
    std::vector<Engine::Ref<Engine::Transform>> vehicles;
    bool hitUnknown = false;
};

}  // namespace App::Vehicles

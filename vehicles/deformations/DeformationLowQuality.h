#pragma once

#include "vehicles/deformations/VehicleDeformationBase.h"

namespace App::Vehicles::Deformations {

// The damage of a low-detail vehicle, whose body has no deformable pieces: the one thing it shows is a tank
// rolling over it, by flattening the whole vehicle; the health loss follows a second later.
class DeformationLowQuality : public VehicleDeformationBase {
public:
    static constexpr float LateDamageDelay = 1.0f;

    DeformationLowQuality();

    // A wreck is flattened and emptied but takes no damage.
    bool isWreck = false;
    float yScaleOrigin = 1.0f;
    float yScaleSquashed = 0.5f;

    void Initialize() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void LateDamage();
};

}  // namespace App::Vehicles::Deformations

#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "special_vehicles/skatepark/RampData.h"

namespace App::SpecialVehicles {

// On the object of a skatepark ramp's collider: the ramp's coping and vertical part in world space, which a
// skateboard's ramp tracker asks for when the board jumps or leaves the ramp upward.
class VertRamp : public Engine::Behaviour {
public:
    std::shared_ptr<const RampData> rampData;

    glm::vec3 TranslateCopingPosition() const;
    // Normalised; zero on a ramp without a vertical part (or without data).
    glm::vec3 TranslateVertNormal() const;
    glm::vec3 TranslateMinVertPoint() const;
    float TranslateMinVertY() const { return TranslateMinVertPoint().y; }
    // World height of the ramp's local point (0, y, 0).
    float TranslateVertY(float y) const;
    bool IsCorner() const { return rampData && rampData->isCorner; }
};

// Layout aid of the skatepark's authoring: the column size of its grid. Nothing in the running game reads it.
class SkateparkGrid : public Engine::Behaviour {
public:
    float columnSize = 1.0f;
};

}  // namespace App::SpecialVehicles

/*
 * Converts the ramp's local geometry to world space through the object's current transform on each
 * call, so nothing is cached and a moved ramp needs no refresh. Without data the calls read a
 * default RampData of zeros.
 */
#include "special_vehicles/skatepark/VertRamp.h"

#include "platform/core/Transform.h"

namespace App::SpecialVehicles {

namespace {
const RampData& DataOrNone(const std::shared_ptr<const RampData>& data) {
    static const RampData none;
    return data ? *data : none;
}
}  // namespace

glm::vec3 VertRamp::TranslateCopingPosition() const {
    return Transform().TransformPoint(DataOrNone(rampData).copingPosition);
}

glm::vec3 VertRamp::TranslateVertNormal() const {
    const glm::vec3 normal = Transform().TransformDirection(DataOrNone(rampData).vertNormal);
    const float length = glm::length(normal);
    // A zero normal must stay zero, since dividing by its length would give NaN.
    return length > 0.0f ? normal / length : glm::vec3(0.0f);
}

glm::vec3 VertRamp::TranslateMinVertPoint() const {
    return Transform().TransformPoint({0.0f, DataOrNone(rampData).minVertY, 0.0f});
}

float VertRamp::TranslateVertY(float y) const { return Transform().TransformPoint({0.0f, y, 0.0f}).y; }

}  // namespace App::SpecialVehicles

/*
 * Makes one engine random draw between the two stored bounds.
 */
#include "foundation/helpers/FloatRange.h"

#include "platform/core/Random.h"

namespace App {

float FloatRange::GetRandomValue() const { return Engine::Random::Range(min, max); }

}  // namespace App

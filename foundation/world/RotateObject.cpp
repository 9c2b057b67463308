/*
 * Scales by frame time to keep the speed independent of frame rate. The axis is not normalised, so
 * one of length 2 doubles the speed.
 */
#include "foundation/world/RotateObject.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace App {

void RotateObject::Update() { Transform().Rotate(axis * rate * Engine::Time::DeltaTime()); }

}  // namespace App

/*
 * Shows the angle and then advances it. One subtraction is enough to stay below 360 for frames of
 * up to about 3.8 seconds.
 */
#include "foundation/world/TowerRadar.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace App {

void TowerRadar::Update() {
    Transform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    angle += Engine::Time::DeltaTime() * DegreesPerSecond;
    if (angle >= 360.0f) angle -= 360.0f;
}

}  // namespace App

#pragma once

#include "ai/AbstractAIScript.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Object.h"

namespace App::Vehicles {

class SkidEffectControl;

// A timed emergency stop of an AI car with tyre smoke. It only keeps the time and drives the effect; the
// manual controller and the targeting driver apply the brake while IsBreaking is true.
class SkidBrake : public AI::AbstractAIScript {
public:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

    // Holds the car for that many seconds of game time from now; a second call restarts the hold.
    void ForceBrake(float duration);
    bool IsBreaking() const { return forceBrakeTimer.InProgress(); }

private:
    Engine::Ref<SkidEffectControl> skidEffectControl;  // optional, on the car root
    DurationTimer forceBrakeTimer;
};

}  // namespace App::Vehicles

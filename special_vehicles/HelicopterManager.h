#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App {
class Health;
}

namespace App::SpecialVehicles {

// The on/off and landing state of one helicopter. The pilot can leave only by landing, which is possible
// with ground close enough below; the landing then runs for a fixed time and switches the helicopter off.
class HelicopterManager : public Engine::Behaviour {
public:
    // The helicopter is in use: set by its driver, cleared when a landing ends.
    bool active = false;
    float landDistance = 30.0f;
    float landDuration = 3.0f;

    void OnCreate() override;
    void Update() override;

    bool CanLand() const;
    // A ray straight down, at most landDistance long, hits the ground layers.
    bool HitLand() const;
    void Land();

private:
    bool landing = false;
    DurationTimer landingStopTimer;
    Engine::Ref<Health> health;
};

}  // namespace App::SpecialVehicles

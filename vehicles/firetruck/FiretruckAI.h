#pragma once

#include "foundation/health/IParalyzable.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App {
class FireManager;
}
namespace App::AI {
class FiresMonitor;
}
namespace App::Vehicles {
class AIVehicleModesHandler;
class SireneController;
class SkidBrake;
class TargettingVehicleController;
class VehicleModesHandler;
}  // namespace App::Vehicles

namespace App::Vehicles::Firetruck {

class Cannon;
class TankTowerControl;

// The fire truck driving itself: every 2 s it looks for a burning vehicle within 50 m, drives to it with the
// siren on, brakes within 15 m and sprays it until the next search finds it out; then it takes the next fire
// or goes back to following its lane. It acts only in the vehicle's AI mode, and not while paralysed.
class FiretruckAI : public Engine::Behaviour, public IParalyzable {
public:
    static constexpr float CheckFiresInterval = 2.0f;
    static constexpr float SearchDistance = 50.0f;
    static constexpr float SprayDistance = 15.0f;
    // Renewed every step while spraying, so the truck stays braked.
    static constexpr float BrakeDuration = 5.0f;

    // On while a fire is targeted.
    Engine::Ref<SireneController> sirene;

    void OnCreate() override;
    void FixedUpdate() override;

    // The AI does nothing (the cannon keeps its last state) until the time has passed.
    void Paralyze(float duration) override { paralyzeTimer.Run(duration); }

    // The burning vehicle being fought, or none.
    FireManager* TargetFire() const { return targetFire.Get(); }

private:
    void LeaveToDriver();
    void SearchFire();
    void FightFire(FireManager& fire);

    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    Engine::Ref<AIVehicleModesHandler> aiVehicleModesHandler;
    Engine::Ref<TargettingVehicleController> targettingVehicleController;
    Engine::Ref<SkidBrake> skidBrake;
    Engine::Ref<TankTowerControl> towerControl;
    Engine::Ref<Cannon> cannon;
    Engine::Ref<AI::FiresMonitor> firesMonitor;
    Engine::Ref<FireManager> targetFire;
    DurationTimer checkFiresTimer;
    DurationTimer paralyzeTimer;
    bool targettingActivated = false;
};

}  // namespace App::Vehicles::Firetruck

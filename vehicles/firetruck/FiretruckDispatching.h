#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App {
class FireManager;
class Health;
}  // namespace App
namespace App::GUI {
class MissionManager;
}
namespace App::Vehicles {
class VehicleModesHandler;
class VehicleSpawner;
}  // namespace App::Vehicles

namespace App::Vehicles::Firetruck {

// The fire job of a fire truck the player drives: 4 s after he sits down (and 4 s after each job), a burning
// car is placed on a road far away (minimalFireDistance) and marked on the minimap, with a reward and a time by
// its distance. Putting its fire out pays; the countdown, the player's death, walking more than 30 m from the truck
// or another job ends it without pay, and the car is handed back to distance despawning.
class FiretruckDispatching : public Engine::Behaviour {
public:
    static constexpr int JobTextId = 5009;
    static constexpr float OrderInterval = 4.0f;
    static constexpr float MaxPlayerDistance = 30.0f;

    // How far away the job's burning car is placed at the least; a scene value, so that a small city still
    // has roads far enough away.
    float minimalFireDistance = 200.0f;

    // ceil(d / 5 x 0.8) money for a fire d metres away.
    static int RewardFor(float distance);
    // 30 s and another 30 s for each started 100 / 0.6 m.
    static float RemainTimeFor(float distance);

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool IsTargeted() const { return isTargeted; }
    int MissionKey() const { return missionKey; }
    // The fire of the job's burning car; none between jobs.
    FireManager* TargetFire() const { return targetFireManager.Get(); }

private:
    bool JobStillValid() const;
    void OfferJob();
    // Ends this truck's job; the mission service ignores a key that no longer runs.
    void Finish(bool success);
    void OnMissionStopped();

    Engine::Ref<VehicleModesHandler> vehicleModesHandler;
    Engine::Ref<VehicleSpawner> vehicleSpawner;
    Engine::Ref<GUI::MissionManager> missionManager;
    Engine::Ref<Health> playerHealth;
    DurationTimer orderTimer;
    Engine::Ref<FireManager> targetFireManager;
    bool isTargeted = false;
    int missionKey = -1;
};

}  // namespace App::Vehicles::Firetruck

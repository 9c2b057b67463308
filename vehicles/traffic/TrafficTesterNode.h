#pragma once

#include "foundation/classification/WhoIsUsedTransforms.h"
#include "platform/core/Component.h"

namespace App::Vehicles {

// One box of the spawn tester's row: notes what touched it in a test. A car moving through it switches it off,
// so that it stops looking once the verdict cannot change.
class TrafficTesterNode : public Engine::Behaviour {
public:
    // Faster than this (m/s) a car counts as moving.
    static constexpr float MovingVehicleTreshold = 2.0f;

    // Impact (cars and props), Player and Enemy: what must not be under a new car.
    int layerMask = (1 << 10) | (1 << 11) | (1 << 12);

    void OnTriggerEnter(Engine::Collider& other) override;

    bool HitObstacle() const { return hitObstacle; }
    bool HitVehicle() const { return hitVehicle; }
    bool HitMovingVehicle() const { return hitMovingVehicle; }
    void ResetStates();
    // Marks the node as if a moving car touched it, and switches it off: a place too near the player.
    void FakeMovingVehicleHit();

private:
    bool hitObstacle = false;
    bool hitVehicle = false;
    bool hitMovingVehicle = false;
    // Each car root is classified once per test, however many of its colliders touch the box.
    WhoIsUsedTransforms checkedTransforms;
};

}  // namespace App::Vehicles

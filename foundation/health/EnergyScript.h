#pragma once

#include "platform/core/Component.h"

namespace App {

// The player character's energy pool for powers. It refills by itself every frame, also while an activity
// drains it, and always stays within 0 and the pool's size.
class EnergyScript : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    void Init();
    bool Initialized() const { return initialized; }

    // Fraction of the pool that is left.
    float GetCurrentEnergy();
    float CurrentEnergy() const { return currentEnergy; }
    float MaxEnergy() const { return maxEnergy; }
    bool Full() const;

    void ConsumeEnergy(float amount);
    // Drains of the activities, for the length of the caller's frame or physics step.
    void ConsumeFastRunEnergy(float deltaTime);
    void ConsumeLaserEnergy(float deltaTime);
    void ConsumeFlyEnergy(float deltaTime);
    void Recover(float amount);
    // A new size that keeps the fraction left.
    void SetMaxEnergySmoothly(float newMaxEnergy);

    // Per-character values set in the scene.
    void SetMaxEnergy(float value) { maxEnergy = value; }
    float RecoverySpeed() const { return recoverySpeed; }
    void SetRecoverySpeed(float value) { recoverySpeed = value; }
    float FastRunCost() const { return fastRunCost; }
    void SetFastRunCost(float value) { fastRunCost = value; }
    float LaserCost() const { return laserCost; }
    void SetLaserCost(float value) { laserCost = value; }
    float FlyCost() const { return flyCost; }
    void SetFlyCost(float value) { flyCost = value; }

private:
    float maxEnergy = 1.0f;
    float recoverySpeed = 0.08f;
    float fastRunCost = 0.13f;
    float laserCost = 0.35f;
    float flyCost = 0.13f;
    float currentEnergy = 0.0f;
    bool initialized = false;
};

}  // namespace App

/*
 * Activity drains turn a cost per second into an amount and go through ConsumeEnergy, which stops
 * at 0; Update refills through Recover, which stops at the maximum. Init fills the pool, in
 * OnCreate or on an earlier GetCurrentEnergy.
 */
#include "foundation/health/EnergyScript.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace App {

void EnergyScript::OnCreate() {
    if (!initialized) Init();
}

void EnergyScript::Init() {
    currentEnergy = maxEnergy;
    initialized = true;
}

void EnergyScript::Update() {
    Recover(recoverySpeed * Engine::Time::DeltaTime());
}

float EnergyScript::GetCurrentEnergy() {
    if (!initialized) Init();
    return currentEnergy / maxEnergy;
}

bool EnergyScript::Full() const {
    // Exact comparison works because Recover's clamp stores maxEnergy itself.
    return currentEnergy == maxEnergy;
}

void EnergyScript::ConsumeEnergy(float amount) {
    currentEnergy = std::max(0.0f, currentEnergy - amount);
}

void EnergyScript::ConsumeFastRunEnergy(float deltaTime) {
    ConsumeEnergy(fastRunCost * deltaTime);
}

void EnergyScript::ConsumeLaserEnergy(float deltaTime) {
    ConsumeEnergy(laserCost * deltaTime);
}

void EnergyScript::ConsumeFlyEnergy(float deltaTime) {
    ConsumeEnergy(flyCost * deltaTime);
}

void EnergyScript::Recover(float amount) {
    currentEnergy = std::min(maxEnergy, currentEnergy + amount);
}

void EnergyScript::SetMaxEnergySmoothly(float newMaxEnergy) {
    // Must scale before maxEnergy is overwritten: 0.5 of 1 resized to 2 becomes 1, still half.
    currentEnergy *= newMaxEnergy / maxEnergy;
    maxEnergy = newMaxEnergy;
}

}  // namespace App

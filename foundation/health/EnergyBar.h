#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class KitProgressBar;
}

namespace App {

class EnergyScript;

// Shows an energy pool on the HUD as a bar of the fraction left.
class EnergyBar : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    EnergyScript* Energy() const { return energy.Get(); }
    void SetEnergy(EnergyScript* value) { energy = value; }

protected:
    Engine::Ref<EnergyScript> energy;

private:
    Engine::Ref<Engine::KitProgressBar> slider;
};

}  // namespace App

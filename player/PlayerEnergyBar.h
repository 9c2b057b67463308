#pragma once

#include "foundation/health/EnergyBar.h"

namespace App::Player {

// The HUD's energy bar, bound on its first frame to the energy of the object tagged "Player".
class PlayerEnergyBar : public EnergyBar {
public:
    void Start() override;
};

}  // namespace App::Player

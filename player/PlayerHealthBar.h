#pragma once

#include "foundation/health/HealthBar.h"

namespace App::Player {

// The HUD's health bar, bound on its first frame to the health of the object tagged "Player".
class PlayerHealthBar : public HealthBar {
public:
    void Start() override;
};

}  // namespace App::Player

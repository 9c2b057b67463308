#pragma once

#include "platform/core/Component.h"
#include "player/IExplosion.h"

namespace App::Player {

// Swaps the player's normal look for the burned one when an explosion hits it.
class PlayerExplosion : public Engine::Behaviour, public IExplosion {
public:
    Engine::Ref<Engine::GameObject> notBurnedGO;
    Engine::Ref<Engine::GameObject> burnedGO;

    void Explode() override;
};

}  // namespace App::Player

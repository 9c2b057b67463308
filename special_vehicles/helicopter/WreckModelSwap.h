#pragma once

#include "platform/core/Component.h"
#include "player/IExplosion.h"

namespace App::SpecialVehicles {

// A special vehicle's explosion as its look shows it: the live model is hidden and the burned one shown.
class WreckModelSwap : public Engine::Behaviour, public Player::IExplosion {
public:
    Engine::Ref<Engine::GameObject> liveModel;
    Engine::Ref<Engine::GameObject> burnedModel;

    void Explode() override;
};

}  // namespace App::SpecialVehicles

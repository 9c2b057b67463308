#pragma once

#include "platform/core/Component.h"
#include "player/IExplosion.h"

namespace App::AI {

// An enemy vehicle's end when its crash or explosion comes: its burned model is left in its place, at the
// scene's top level, and the vehicle itself goes.
class EnemyExplosion : public Engine::Behaviour, public Player::IExplosion {
public:
    // The burned model, an inactive child until the explosion.
    Engine::Ref<Engine::GameObject> burnedObject;

    void Explode() override;
};

}  // namespace App::AI

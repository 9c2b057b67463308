#pragma once

#include "platform/core/Component.h"

namespace App::AI {

// A marker that shadows the player: its object is moved to the player's world position every frame, so that
// the parts that aim at it (`HelicopterAim`) need not know who the player is.
class VirtualPlayer : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> playerTransform;

    void Start() override;
    void Update() override;
};

}  // namespace App::AI

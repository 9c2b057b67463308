#pragma once

#include "ai/AbstractAIScript.h"

namespace App::Player {
class RigidbodyHelper;
}

namespace App::AI {

class NavmeshWalker;

// Freezes the walker's turning while the character's body is kinematic (a grab, a scripted move): neither the
// agent nor the locomotion may turn a body that something else holds.
class BlockRotationManager : public AbstractAIScript {
public:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Ref<Player::RigidbodyHelper> rigidbodyHelper;
    Engine::Ref<NavmeshWalker> walker;
};

}  // namespace App::AI

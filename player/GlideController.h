#pragma once

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "player/ICharacterModule.h"

namespace Engine {
class Rigidbody;
}

namespace App::Player {

class CharacterControl;
namespace Definition {
class PlayerAnimatorHandler;
class WingsAnimationHandler;
}  // namespace Definition

// The player's glide module: a fast fall spreads the character out, slows the fall and lets the stick push it
// forward and a little upward. It starts by itself (the controller asks Runnable each frame) and ends on
// landing or once the character has stopped falling for a moment. Crashable: the glide is fast and low enough
// for a contact to knock the glider (and what it hits) down.
class GlideController : public Engine::Behaviour, public ICharacterModule {
public:
    static constexpr float StartGlideSpeed = -10.0f;
    static constexpr float MaxGlideMoveForce = 1200.0f;
    static constexpr float MaxForwardForceCoeff = 3.0f;
    static constexpr float TresholdForwardSpeed = 20.0f;
    static constexpr float MaxUpForceCoeff = 3.0f;
    static constexpr float TresholdDownSpeed = 40.0f;

    void OnCreate() override;

    // Falling faster than StartGlideSpeed with no ground under the feet.
    bool Runnable() const;
    void Run() override;
    bool Running() const override;
    void Stop() override;
    // The glide or the landing roll plays.
    bool Crashable() const;
    // One physics step of the glide; move is the stick as a camera-relative world vector.
    void Control(const glm::vec3& move);

private:
    // The vertical speed above which the character counts as no longer falling.
    static constexpr float FallingSpeed = -1.0f;
    static constexpr float NotFallingTimeout = 0.4f;
    static constexpr float SideSpeedKept = 0.8f;
    static constexpr float BrakeSpeedKept = 0.8f;
    static constexpr float IdleSpeedKept = 0.94f;
    static constexpr float UpShareOfPush = 0.3f;

    bool GroundBelow() const;
    // Runs the not-falling timer; true once the character has not fallen for the whole timeout.
    bool StoppedFalling();
    void Push(float stickForward);

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Definition::WingsAnimationHandler> wingsAnimatorHandler;
    Engine::Ref<CharacterControl> characterControl;
    DurationTimer stopTimer;
};

}  // namespace App::Player

#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Rigidbody;
}

namespace App::Player {

class CharacterControl;
class RopeController;

// Speed streaks around the player's character: shown, facing the way he moves, while he runs fast or flies
// through the air quicker than a threshold, and while the rope pulls him quickly; hidden otherwise. The
// character has no flight of its own in the game yet, so the airborne threshold is the one without it.
class SpeedParticlesManager : public Engine::Behaviour {
public:
    static constexpr float RunningFastThreshold = 7.0f;
    static constexpr float AirborneThreshold = 12.0f;
    static constexpr float RopePullThreshold = 35.0f;

    // The streak effect; its parent is what turns.
    Engine::Ref<Engine::GameObject> partiklyAir;
    float targetMag = AirborneThreshold;

    // Fits a character under construction with the manager and its streaks: a pivot at chest height and,
    // ahead of it, an effect blowing back past the body, hidden until the manager shows it.
    static void AddTo(Engine::GameObject& root);

    void OnCreate() override;
    void FixedUpdate() override;

private:
    void Show(bool shown);
    Engine::Transform& Turning() const;

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<CharacterControl> characterController;
    Engine::Ref<RopeController> ropeController;
};

}  // namespace App::Player

#pragma once

#include "foundation/input/InputButton.h"
#include "platform/core/Component.h"

namespace App {
class EnergyScript;
class Health;
namespace Player {
class ClimbController;
class PlayerController;
class RagdollHelper;
class RopeController;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace Player
}  // namespace App

namespace App::Combat {

// The player's laser eyes: while the Eyes button is held the beam object points at the virtual target and
// burns what it meets, paid from the energy pool. Running dry disarms the eyes until the pool has refilled to
// RearmEnergy, so that a nearly empty pool cannot flicker the beam on and off.
class LaserEyesController : public Engine::Behaviour {
public:
    static constexpr float StopEnergy = 0.05f;
    static constexpr float RearmEnergy = 0.2f;
    static constexpr float HandLayerSpeed = 7.0f;
    // On a touch screen the Eyes control; at a desktop a key of the eyes' own, since the right mouse of the Eyes
    // button raises the rifle's scope.
    static constexpr InputButton EyesButton{"oci", "LaserEyes"};

    // The beam comes from a hand, raised by the laser hand animation layer.
    bool laserFiresFromHand = false;
    // The beam object, carrying the laser's trigger.
    Engine::Ref<Engine::GameObject> laser;
    Engine::Ref<Engine::GameObject> partiklyObj;

    void OnCreate() override;
    void LateUpdate() override;

    bool Running() const { return ociZaply; }
    void vypniOci();
    // Called by name from animation clips.
    void partikly();
    void vypniPartikly();

private:
    void zapniOci();
    void FollowHandLayer(float direction);
    bool Busy() const;

    bool ociZaply = false;
    Engine::Ref<Engine::Transform> virtualTarget;
    Engine::Ref<Health> hp;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<EnergyScript> energy;
    bool min = true;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Player::ClimbController> climbController;
    Engine::Ref<Player::RopeController> ropeController;
    Engine::Ref<Player::PlayerController> playerController;
};

}  // namespace App::Combat

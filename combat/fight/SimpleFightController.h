#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "player/ICharacterModule.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace Engine
namespace App {
class AttackZone;
class Health;
}  // namespace App
namespace App::Player::Definition {
class PlayerAnimatorHandler;
}
namespace App::Vehicles {
class VehicleComponents;
}

namespace App::Combat {

class ShotController;

// A plain punch-and-kick module for a humanoid, without moves, targets or hit reactions: the animation bools
// "Punch" and "Kick" play the attacks, "Fight" holds the stance while attacks keep coming, and the
// animations' events deal the damage to whatever the attack zone holds. A kick also pushes vehicles, hurts
// exploding vehicles more and knocks riders off boards, bicycles and motorbikes. The player's controller
// drives the advanced fight controller instead; this one is for characters whose owner steps it.
class FightController : public Engine::Behaviour, public Player::ICharacterModule {
public:
    static constexpr float VehiclePush = 10000.0f;
    static constexpr float RagdollPush = 100.0f;
    static constexpr float ExplodingVehicleFactor = 1.5f;
    static constexpr float RiderKickSpeed = 20.0f;

    float stayFightingDuration = 2.0f;
    float punchDamage = 10.0f;
    float kickDamage = 100.0f;
    // Where the attack zone goes during a kick.
    Engine::Ref<Engine::Transform> kickPosition;
    Engine::Ref<Engine::AudioSource> zdrojZvuku;
    std::vector<std::shared_ptr<Engine::AudioClip>> klipy;
    glm::vec3 attackZoneKickScale{3.0f};
    glm::vec3 attackZoneNormalScale{1.4f};

    FightController();

    void OnCreate() override;

    void Run() override;
    bool Running() const override;
    void Stop() override;

    // Steps of a frame, with the attack button's state.
    void Control(bool attackPressed);
    void kick(bool attackPressed);

    // Animation events: "OnPunch", "OnKick", "OffKick".
    void OnPunch();
    void OnKick();
    void OffKick();

private:
    // Renews the stance while attacks come and sets the attack's bool; false when not in the stance.
    bool HoldStance(bool attackPressed, const char* attackBool);
    void KickVehicle(Health& target);
    void KnockRiderOff(Vehicles::VehicleComponents* vehicle);
    void PlayRandomClip();

    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<AttackZone> attackZone;
    Engine::Ref<ShotController> shotController;
    DurationTimer fightTimer;
    glm::vec3 attackZoneCurrentPos{0.0f};
};

}  // namespace App::Combat

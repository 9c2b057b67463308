#pragma once

#include "foundation/animation/AnimatorEventBugFix.h"
#include "foundation/animation/AnimatorState.h"
#include "foundation/classification/VehicleType.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Animator;
class Collider;
class NavMeshObstacle;
}  // namespace Engine

namespace App {
class hideDistance;
}
namespace App::Combat {
class ShotController;
}
namespace App::Camera {
class CameraManager;
}
namespace App::GUI {
class PanelsManager;
}
namespace App::Player {
class CharacterControl;
class RagdollHelper;
class RigidbodyHelper;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player

namespace App::Vehicles {

class DoorReservator;
class VehicleComponents;
class VehicleHandleSensor;

// One per vehicle kind on every humanoid able to drive, the player's character and AI characters alike: it
// carries the character into a vehicle, keeps him there while he drives or rides along, and takes him out
// again, whether he asks to leave, is thrown out by someone who takes his seat, or is kicked out by a crash
// or a hit. The base owns what the kinds share: the entry test, the door reservation, attaching the character
// to the seat with his body switched off and releasing him, the events and the player's vehicle messages. A
// kind adds its animator states and, in its own frame step, plays the entry and the exit.
class AbstractVehicleDriver : public Engine::Behaviour, public IResetable {
public:
    AbstractVehicleDriver();

    Engine::Event<> BeforeRun;
    Engine::Event<> AfterRun;
    // Whenever the character is released from a vehicle.
    Engine::Event<> AfterStop;
    // This character's throw-out removed the previous driver.
    Engine::Event<> OnKickOutDriver;
    // This character was kicked out of a vehicle.
    Engine::Event<> OnKickedOutOffVehicle;

    // Authored: true on the player's character.
    bool isPlayer = false;

    // The vehicle last entered; kept after leaving it.
    VehicleComponents* Vehicle() const { return vehicleComponents.Get(); }
    VehicleType DriverType() const { return GetVehicleType(); }
    bool SittingInVehicle() const { return running && SittingIn(); }

    // Releases the character where he is, seated or not (pool reuse).
    void ResetStates() final;

    virtual VehicleType GetVehicleType() const = 0;
    virtual const AnimatorState& GetSittingState() const = 0;
    // A kind whose driver cannot be thrown out throws std::logic_error.
    virtual const AnimatorState& GetThrowOutDriverState() const = 0;
    virtual bool GetUseVehicleParameter() const = 0;
    virtual void SetUseVehicleParameter(bool useVehicle) = 0;

    virtual bool Runnable(bool useTargetTrigger) const;
    virtual bool Running() const { return running; }
    // The leave request (or giving up the entry); a seated character waits for his door to be free.
    virtual void Stop();
    virtual bool SittingIn() const;

    void OnCreate() override;

    // Starts entering the vehicle behind the touched handle (the target handle with useTargetTrigger). No
    // result: callers test Running afterwards.
    void Run(bool onlyThrowOutDriver, bool useTargetTrigger, bool isPassenger);
    // Straight into the driver's seat, no approach and no door: for the spawners of AI drivers, which set
    // the vehicle's mode themselves.
    void RunDirectlySitting(VehicleComponents& vehicle);
    // Throws this character out of his vehicle at once, ragdolled: beside his handle, or forward of it.
    void HandleKickOutOffVehicle(bool relocateCharacter, bool relocateForward);
    // Target of the throw-out animation event.
    void OnThrowOutDriver();
    // An AI driver bails out once his car lost more than a tenth of its maximum health since he got in.
    bool ReceivedEnoughDamage() const;

protected:
    virtual void ClearBeforeRun();
    virtual void OnHandleKickOutOffVehicle(bool relocateCharacter, bool relocateForward) {}
    virtual void OnResetStates() {}
    // Attaches the character to the vehicle's seat or releases him from it.
    virtual void SetVehicled(bool vehicled, VehicleComponents* vehicle, bool fixRotation);

    void TryInvokeAfterStop();
    // The vehicle on the root of the handle trigger touched now, or none.
    VehicleComponents* GetTriggeredVehicle() const;
    // The guard of the character's side of the remembered vehicle, or none.
    DoorReservator* DoorGuard() const;
    // The handle and seat of the character's side of the remembered vehicle, or none.
    Engine::Transform* SideHandle() const;
    Engine::Transform* SideSeat() const;
    // Normalized time of the current state of the base layer.
    float CurrentStateTime() const;
    // Stands in for the state of a kind without one.
    static const AnimatorState& NoState();
    // The player's camera and screen services, found on first use: the scene makes them after the player. A
    // scene without them (the menu, a test) simply has no camera or screen to switch.
    Camera::CameraManager* Cameras();
    GUI::PanelsManager* Panels();

    Engine::Ref<Combat::ShotController> shotController;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Player::RigidbodyHelper> rigidbodyHelper;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::NavMeshObstacle> obstacle;
    Engine::Ref<Player::CharacterControl> characterControl;
    Engine::Ref<Player::RagdollHelper> ragdollHelper;
    Engine::Ref<VehicleHandleSensor> vehicleHandleSensor;
    Engine::Ref<hideDistance> characterHider;
    Engine::Ref<Camera::CameraManager> cameraManager;
    Engine::Ref<GUI::PanelsManager> panelsManager;
    Engine::Ref<VehicleComponents> vehicleComponents;
    bool running = false;
    bool moveTowardVehicleHandle = false;
    bool onlyThrowOutDriver = false;
    bool isPassenger = false;
    float initialVehicleHealth = 1.0f;
    AnimatorEventBugFix eventBugFix{1};

private:
    // The handle trigger the entry goes through: the target handle with useTargetTrigger, else the touched one.
    Engine::Transform* EntryTrigger(bool useTargetTrigger) const;
    void SendVehicleMessage(bool entered);
};

}  // namespace App::Vehicles

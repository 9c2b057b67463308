/*
 * Turns named calls into reads and writes of one animator's parameters. An inline property picks a
 * constant from Hash or a layer index and passes it to a private helper for that kind of value, so
 * callers never handle a hash or a string. States and machines are built once as members and lent
 * out by const reference, while blends are lent out as mutable because their users move them on.
 * Apart from SetMagicShield, the parameter setters without an inline body are those whose names
 * WingsAnimationHandler also has, and the class holds a Ref to such a handler.
 */
#pragma once

#include "foundation/animation/AnimatorMachine.h"
#include "foundation/animation/AnimatorState.h"
#include "foundation/animation/AutoBlend.h"
#include "foundation/classification/GunType.h"
#include "foundation/helpers/IResetable.h"
#include "platform/core/Component.h"

namespace Engine {
// Named only, which is enough for the Ref member and the pointer that Animator() returns. Code
// that calls methods on that pointer has to include platform/animation/Animator.h itself.
class Animator;
}

namespace App::Player::Definition {

// An incomplete type in this header, so no inline body here can call its methods. A setter that
// has to reach the wings handler must therefore be defined in a source file that includes the full
// class.
class WingsAnimationHandler;

// The one way game code talks to a humanoid's animation component: the names and kinds of its parameters,
// the states code tests or plays, the layer indexes and the blended floats. Every humanoid carries one.
// Properties read and write the animation component at once; nothing is cached here.
class PlayerAnimatorHandler : public Engine::Behaviour, public IResetable {
public:
    // Layer numbers are positions in the animator controller, so they have to follow the order of
    // its layers. Moving a layer in the controller without changing the number here would make the
    // weight properties act on a different layer, with no compile error to show it.
    static constexpr int BaseLayer = 0;
    static constexpr int TorsoGunLayer = 1;
    static constexpr int LaserHandLayer = 2;
    static constexpr int GrenadeTorsoLayer = 3;

    void OnCreate() override;
    // Enables the animation component and plays "Base Layer.Grounded" at once.
    void ResetStates() override;

    // A const handler still gives out a mutable animator. Writes made through this pointer go
    // around the setters below, including those that do more than a single inline call, so prefer
    // a property where one exists.
    Engine::Animator* Animator() const { return animator.Get(); }

    // Floats.
    float FlyType() const { return GetFloat(Hash::FlyType); }
    void SetFlyType(float v) { SetFloat(Hash::FlyType, v); }
    float Forward() const { return GetFloat(Hash::Forward); }
    void SetForward(float v) { SetFloat(Hash::Forward, v); }
    float IdleBlend() const { return GetFloat(Hash::IdleBlend); }
    void SetIdleBlend(float v) { SetFloat(Hash::IdleBlend, v); }
    float ClimbExitBlend() const { return GetFloat(Hash::ClimbExitBlend); }
    void SetClimbExitBlend(float v) { SetFloat(Hash::ClimbExitBlend, v); }
    float FlyX() const { return GetFloat(Hash::FlyX); }
    // Defined out of line, like SetFlyZ, SetFlyY, SetGlide, SetUseCar, SetFly and SetOnGround.
    // WingsAnimationHandler has a setter of the same name for each of the seven, acting on the
    // wings model's own animator. The getters beside them stay inline and ask for this class's
    // hash only.
    void SetFlyX(float v);
    float FlyZ() const { return GetFloat(Hash::FlyZ); }
    void SetFlyZ(float v);
    float FlyY() const { return GetFloat(Hash::FlyY); }
    void SetFlyY(float v);
    float SItOnBicycleBlend() const { return GetFloat(Hash::SitOnBicycleBlend); }
    void SetSItOnBicycleBlend(float v) { SetFloat(Hash::SitOnBicycleBlend, v); }
    float JumpHeight() const { return GetFloat(Hash::JumpHeight); }
    void SetJumpHeight(float v) { SetFloat(Hash::JumpHeight, v); }
    // There is no setter to match. Among the floats above this is the one that callers can read
    // but not write through a property, so a reader should not look for its source among the users
    // of this class.
    float SkaterYOffset() const { return GetFloat(Hash::SkaterYOffset); }

    // The gun pose: the gun's number as a float, read back truncated.
    GunType Gun() const { return static_cast<GunType>(static_cast<int>(GetFloat(Hash::Gun))); }
    // The enum goes to int and then to float, and Gun() takes the same steps backwards. An
    // enumerator numbered 2 is stored as 2.0 and read back as 2, while a stored 2.9 would also
    // read as 2 because the cast drops the fraction. The number itself is what the animator
    // receives, so renumbering GunType changes the pose values the controller has to expect.
    void SetGun(GunType gun) { SetFloat(Hash::Gun, static_cast<float>(static_cast<int>(gun))); }
    int MagicShield() const;
    // Takes and returns a plain int, so callers work with whole animation numbers and need none of
    // the enum casts used for the gun.
    void SetMagicShield(int animationNumber);

    // Bools.
    bool Glide() const { return GetBool(Hash::Glide); }
    // One of the setters kept out of line, because the wings model has a "Glide" parameter of its
    // own in WingsAnimationHandler. Making it inline would need the full definition of that class
    // in this header.
    void SetGlide(bool v);
    bool Fight() const { return GetBool(Hash::Fight); }
    void SetFight(bool v) { SetBool(Hash::Fight, v); }
    bool Kick() const { return GetBool(Hash::Kick); }
    void SetKick(bool v) { SetBool(Hash::Kick, v); }
    bool Punch() const { return GetBool(Hash::Punch); }
    void SetPunch(bool v) { SetBool(Hash::Punch, v); }
    bool LoopGunFire() const { return GetBool(Hash::LoopGunFire); }
    void SetLoopGunFire(bool v) { SetBool(Hash::LoopGunFire, v); }
    bool UseCar() const { return GetBool(Hash::UseCar); }
    void SetUseCar(bool v);
    bool UseBike() const { return GetBool(Hash::UseBike); }
    // Each vehicle has its own bool, and an inline setter passes on one hash only. Setting UseBike
    // to true says nothing about UseBicycle or UseSkateboard, so a caller that changes from one to
    // another has to clear the old one itself.
    void SetUseBike(bool v) { SetBool(Hash::UseBike, v); }
    bool UseBicycle() const { return GetBool(Hash::UseBicycle); }
    void SetUseBicycle(bool v) { SetBool(Hash::UseBicycle, v); }
    bool UseGyroboard() const { return GetBool(Hash::UseGyroboard); }
    void SetUseGyroboard(bool v) { SetBool(Hash::UseGyroboard, v); }
    bool UseSkateboard() const { return GetBool(Hash::UseSkateboard); }
    void SetUseSkateboard(bool v) { SetBool(Hash::UseSkateboard, v); }
    bool SkaterInAir() const { return GetBool(Hash::SkaterInAir); }
    void SetSkaterInAir(bool v) { SetBool(Hash::SkaterInAir, v); }
    bool MirrorGetInVehicle() const { return GetBool(Hash::MirrorGetInVehicle); }
    void SetMirrorGetInVehicle(bool v) { SetBool(Hash::MirrorGetInVehicle, v); }
    bool UseHelicopter() const { return GetBool(Hash::UseHelicopter); }
    void SetUseHelicopter(bool v) { SetBool(Hash::UseHelicopter, v); }
    bool UseTank() const { return GetBool(Hash::UseTank); }
    void SetUseTank(bool v) { SetBool(Hash::UseTank, v); }
    bool ThrowOutDriver() const { return GetBool(Hash::ThrowOutDriver); }
    void SetThrowOutDriver(bool v) { SetBool(Hash::ThrowOutDriver, v); }
    bool Climb() const { return GetBool(Hash::Climb); }
    void SetClimb(bool v) { SetBool(Hash::Climb, v); }
    bool ClimbMove() const { return GetBool(Hash::ClimbMove); }
    void SetClimbMove(bool v) { SetBool(Hash::ClimbMove, v); }
    bool FastClimbExit() const { return GetBool(Hash::FastClimbExit); }
    void SetFastClimbExit(bool v) { SetBool(Hash::FastClimbExit, v); }
    bool PullToRope() const { return GetBool(Hash::PullToRope); }
    void SetPullToRope(bool v) { SetBool(Hash::PullToRope, v); }
    bool PullRope() const { return GetBool(Hash::PullRope); }
    void SetPullRope(bool v) { SetBool(Hash::PullRope, v); }
    bool Roll() const { return GetBool(Hash::Roll); }
    void SetRoll(bool v) { SetBool(Hash::Roll, v); }
    bool Fly() const { return GetBool(Hash::Fly); }
    void SetFly(bool v);
    bool Rescue() const { return GetBool(Hash::Rescue); }
    void SetRescue(bool v) { SetBool(Hash::Rescue, v); }
    bool Investigate() const { return GetBool(Hash::Investigate); }
    void SetInvestigate(bool v) { SetBool(Hash::Investigate, v); }
    bool OnGround() const { return GetBool(Hash::OnGround); }
    void SetOnGround(bool v);
    bool ContinueFightCombo() const { return GetBool(Hash::ContinueFightCombo); }
    void SetContinueFightCombo(bool v) { SetBool(Hash::ContinueFightCombo, v); }

    // Triggers.
    void TriggerFrontFlip() { SetTrigger(Hash::FrontFlip); }
    // Triggers have no getter here, unlike the bools, so code cannot ask this class whether one is
    // still waiting. To learn whether the animation has begun, test the matching state instead.
    // This one trigger sits beside two states, StandUpFromBackState and StandUpFromBellyState, so
    // such a test should cover both.
    void TriggerStandUp() { SetTrigger(Hash::StandUp); }
    void TriggerShot() { SetTrigger(Hash::Shot); }
    void TriggerReload() { SetTrigger(Hash::Reload); }
    void TriggerThrowGrenade() { SetTrigger(Hash::ThrowGrenade); }
    void TriggerStartSkateboard() { SetTrigger(Hash::StartSkateboard); }
    void TriggerSkaterPush() { SetTrigger(Hash::SkaterPush); }

    // Layer weights.
    float TorsoGunLayerWeight() const { return GetLayerWeight(TorsoGunLayer); }
    // Weight properties exist for layers 1 to 3 and not for BaseLayer. The constant is fixed in
    // each pair, so a caller cannot mix up the layer between reading and writing.
    void SetTorsoGunLayerWeight(float w) { SetLayerWeight(TorsoGunLayer, w); }
    float LaserHandLayerWeight() const { return GetLayerWeight(LaserHandLayer); }
    void SetLaserHandLayerWeight(float w) { SetLayerWeight(LaserHandLayer, w); }
    float GrenadeLayerWeight() const { return GetLayerWeight(GrenadeTorsoLayer); }
    void SetGrenadeLayerWeight(float w) { SetLayerWeight(GrenadeTorsoLayer, w); }

    // Blends: each user advances the blends it drives.
    AutoBlend& WalkTreeBlend() { return walkTreeBlend; }
    // The reference is to the handler's own member, so all users of this humanoid share one blend.
    // Two pieces of code that both advance it in the same frame would both move it, so one user
    // should drive it at a time. The reference must not be kept longer than the handler.
    AutoBlend& StrafeX() { return strafeX; }
    AutoBlend& StrafeY() { return strafeY; }
    AutoBlend& IdleSubBlend() { return idleSubBlend; }
    // Hash::GlideY has no plain getter or setter in this class, and neither has
    // Hash::SkaterDirection. The blends with those names are what callers get in their place.
    AutoBlend& GlideY() { return glideY; }
    AutoBlend& SkaterDirection() { return skaterDirection; }
    AutoBlend& InvestigateBlend() { return investigateBlend; }

    // States.
    const AnimatorState& NullState() const { return nullState; }
    // The state that ResetStates returns the humanoid to. Like its neighbours it is lent as const,
    // so callers can test or play it but cannot change what it points at for the others.
    const AnimatorState& GroundedState() const { return groundedState; }
    const AnimatorState& AirborneState() const { return airborneState; }
    const AnimatorState& FrontFlipState() const { return frontFlipState; }
    const AnimatorState& StandUpFromBackState() const { return standUpFromBackState; }
    const AnimatorState& StandUpFromBellyState() const { return standUpFromBellyState; }
    const AnimatorState& GlideState() const { return glideState; }
    const AnimatorState& RollFromGlideState() const { return rollFromGlideState; }
    const AnimatorState& FightIdleState() const { return fightIdleState; }
    const AnimatorState& PunchState() const { return punchState; }
    const AnimatorState& OpenCarDoorState() const { return openCarDoorState; }
    const AnimatorState& GetInCarState() const { return getInCarState; }
    const AnimatorState& CloseCarDoorFromInsideState() const { return closeCarDoorFromInsideState; }
    const AnimatorState& SittingInCarState() const { return sittingInCarState; }
    const AnimatorState& GetOutOffCarState() const { return getOutOffCarState; }
    const AnimatorState& CloseCarDoorState() const { return closeCarDoorState; }
    const AnimatorState& ThrowOutDriverState() const { return throwOutDriverState; }
    const AnimatorState& GetOnBikeState() const { return getOnBikeState; }
    const AnimatorState& SittingOnBikeState() const { return sittingOnBikeState; }
    const AnimatorState& GetOffBikeState() const { return getOffBikeState; }
    const AnimatorState& ThrowOutBikeDriverState() const { return throwOutBikeDriverState; }
    const AnimatorState& SittingInHelicopterState() const { return sittingInHelicopterState; }
    const AnimatorState& SittingInTankState() const { return sittingInTankState; }
    const AnimatorState& GetOnGyroboardState() const { return getOnGyroboardState; }
    const AnimatorState& StandingOnGyroboardState() const { return standingOnGyroboardState; }
    const AnimatorState& GetOffGyroboardState() const { return getOffGyroboardState; }
    const AnimatorState& ThrowOutGyroboardDriverState() const { return throwOutGyroboardDriverState; }
    const AnimatorState& GetOnSkateboardState() const { return getOnSkateboardState; }
    const AnimatorState& SkateboardGroundedState() const { return skateboardGroundedState; }
    const AnimatorState& SkateboardPushState() const { return skateboardPushState; }
    const AnimatorState& SkateboardJumpState() const { return skateboardJumpState; }
    const AnimatorState& SkateboardFallState() const { return skateboardFallState; }
    const AnimatorState& SkateboardLandState() const { return skateboardLandState; }
    const AnimatorState& GetOffSkateboardState() const { return getOffSkateboardState; }
    const AnimatorState& ThrowOutSkateboardDriverState() const { return throwOutSkateboardDriverState; }
    const AnimatorState& GetOnBicycleState() const { return getOnBicycleState; }
    const AnimatorState& SittingOnBicycleState() const { return sittingOnBicycleState; }
    const AnimatorState& GetOffBicycleState() const { return getOffBicycleState; }
    const AnimatorState& ThrowOutBicycleDriverState() const { return throwOutBicycleDriverState; }
    const AnimatorState& ClimbIdleState() const { return climbIdleState; }
    const AnimatorState& ClimbMoveState() const { return climbMoveState; }
    const AnimatorState& PullToRopeState() const { return pullToRopeState; }
    const AnimatorState& PullRopeState() const { return pullRopeState; }
    const AnimatorState& FlyState() const { return flyState; }
    const AnimatorState& GrenadeIdleState() const { return grenadeIdleState; }
    const AnimatorState& GrenadeThrowState() const { return grenadeThrowState; }

    // These follow the same lending rule as the states: const references to members, valid only
    // while the handler lives.
    const AnimatorMachine& FightMachine() const { return fightMachine; }
    const AnimatorMachine& CarMachine() const { return carMachine; }
    const AnimatorMachine& BikeMachine() const { return bikeMachine; }
    const AnimatorMachine& MagicMachine() const { return magicMachine; }
    const AnimatorMachine& ClimbMachine() const { return climbMachine; }

    // The parameter hashes, shared by every humanoid.
    struct Hash {
        // Declared without values, so each needs exactly one definition in a source file, and none
        // can serve as a case label or other compile-time constant. A new parameter needs a name
        // here, its definition, and a property that uses the helper for its kind.
        static const int FlyType, Forward, IdleBlend, Glide, GlideY, Fight, Kick, Punch, Gun, LoopGunFire, UseCar,
            UseBike, UseBicycle, UseGyroboard, UseSkateboard, SkaterYOffset, SkaterInAir, SkaterDirection,
            MirrorGetInVehicle, UseHelicopter, UseTank, ThrowOutDriver, Climb, ClimbMove, ClimbExitBlend,
            FastClimbExit, PullToRope, PullRope, Roll, Fly, FlyX, FlyZ, FlyY, Rescue, Investigate,
            SitOnBicycleBlend, JumpHeight, OnGround, ContinueFightCombo, MagicShield, FrontFlip, StandUp, Shot,
            Reload, ThrowGrenade, StartSkateboard, SkaterPush;
    };

private:
    // Separate from BuildBlends, so states and machines are set up apart from the blended floats.
    void BuildStates();
    void BuildBlends();
    // The inline properties all go through this group of helpers. A change to how one of them
    // treats the animator therefore reaches every property of that kind at once, and a property
    // must use the helper that fits its parameter's kind.
    float GetFloat(int hash) const;
    void SetFloat(int hash, float value);
    bool GetBool(int hash) const;
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // AddWingsFlight is what adds a WingsAnimationHandler, and it adds it to the root object
    // rather than to the "Wings" child. A humanoid that did not go through it may have none, so
    // test this Ref before use.
    Engine::Ref<WingsAnimationHandler> wingsAnimatorHandler;
    AutoBlend walkTreeBlend, strafeX, strafeY, idleSubBlend, glideY, skaterDirection, investigateBlend;
    // None of these members has an initialiser here, so the accessors return default-built states
    // until they have been filled. A new state needs a member, an accessor and a line that fills
    // it.
    AnimatorState glideState, rollFromGlideState, getOnGyroboardState, standingOnGyroboardState,
        getOffGyroboardState, throwOutGyroboardDriverState, getOnSkateboardState, skateboardGroundedState,
        skateboardPushState, skateboardJumpState, skateboardFallState, skateboardLandState, getOffSkateboardState,
        throwOutSkateboardDriverState, flyState, grenadeIdleState, grenadeThrowState;
    AnimatorState nullState, frontFlipState, airborneState, groundedState, fightIdleState, punchState,
        standUpFromBackState, standUpFromBellyState, openCarDoorState, getInCarState, closeCarDoorFromInsideState,
        sittingInCarState, getOutOffCarState, closeCarDoorState, throwOutDriverState, getOnBikeState,
        sittingOnBikeState, getOffBikeState, throwOutBikeDriverState, sittingInHelicopterState, sittingInTankState,
        getOnBicycleState, sittingOnBicycleState, getOffBicycleState, throwOutBicycleDriverState, magic1State,
        magic2State;
    AnimatorMachine fightMachine, carMachine, bikeMachine, bicycleMachine, magicMachine;
    // Holds the humanoid's own animator, distinct from the one inside the wings handler.
    // Animator() gives out its raw pointer.
    Engine::Ref<Engine::Animator> animator;
    AnimatorState climbMoveState, climbIdleState, pullToRopeState, pullRopeState;
    AnimatorMachine climbMachine;
};

}  // namespace App::Player::Definition

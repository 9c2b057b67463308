/*
 * Gives the player's code one typed way to the character's Animator: hashed parameters, state
 * objects, groups of states and blended values. OnCreate finds the animator and then builds the
 * states and blends on it, so none of them is usable earlier. The accessors pass through to the
 * animator and fall back to zero, false or no action when there is none. Some setters repeat the
 * value to a wings handler, which keeps a second model in step with the body.
 */
#include "player/definition/PlayerAnimatorHandler.h"

#include <utility>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "player/definition/WingsAnimationHandler.h"

namespace App::Player::Definition {

namespace {
// Parameters are addressed by hash, so a misspelt name still compiles and simply matches no
// parameter.
int H(std::string_view name) { return Engine::Animator::StringToHash(name); }
}  // namespace

// In the order of the contract's parameter table.
const int PlayerAnimatorHandler::Hash::FlyType = H("FlyType");
// These constants are filled in during static initialization, so a static object in another source
// file must not read them in its own initializer: the order between files is not fixed.
const int PlayerAnimatorHandler::Hash::Forward = H("Forward");
const int PlayerAnimatorHandler::Hash::IdleBlend = H("IdleBlend");
// Sent to the wings as well, by SetGlide.
const int PlayerAnimatorHandler::Hash::Glide = H("Glide");
// Not written by a plain setter here: BuildBlends hands this hash to the glideY blend.
const int PlayerAnimatorHandler::Hash::GlideY = H("GlideY");
const int PlayerAnimatorHandler::Hash::Fight = H("Fight");
const int PlayerAnimatorHandler::Hash::Kick = H("Kick");
const int PlayerAnimatorHandler::Hash::Punch = H("Punch");
const int PlayerAnimatorHandler::Hash::Gun = H("Gun");
const int PlayerAnimatorHandler::Hash::LoopGunFire = H("LoopGunFire");
// Sent to the wings as well, by SetUseCar.
const int PlayerAnimatorHandler::Hash::UseCar = H("UseCar");
const int PlayerAnimatorHandler::Hash::UseBike = H("UseBike");
const int PlayerAnimatorHandler::Hash::UseBicycle = H("UseBicycle");
const int PlayerAnimatorHandler::Hash::UseGyroboard = H("UseGyroboard");
const int PlayerAnimatorHandler::Hash::UseSkateboard = H("UseSkateboard");
const int PlayerAnimatorHandler::Hash::SkaterYOffset = H("SkaterYOffset");
const int PlayerAnimatorHandler::Hash::SkaterInAir = H("SkaterInAir");
// Like GlideY, this one is handed to a blend in BuildBlends.
const int PlayerAnimatorHandler::Hash::SkaterDirection = H("SkaterDirection");
const int PlayerAnimatorHandler::Hash::MirrorGetInVehicle = H("MirrorGetInVehicle");
const int PlayerAnimatorHandler::Hash::UseHelicopter = H("UseHelicopter");
const int PlayerAnimatorHandler::Hash::UseTank = H("UseTank");
const int PlayerAnimatorHandler::Hash::ThrowOutDriver = H("ThrowOutDriver");
const int PlayerAnimatorHandler::Hash::Climb = H("Climb");
const int PlayerAnimatorHandler::Hash::ClimbMove = H("ClimbMove");
const int PlayerAnimatorHandler::Hash::ClimbExitBlend = H("ClimbExitBlend");
const int PlayerAnimatorHandler::Hash::FastClimbExit = H("FastClimbExit");
const int PlayerAnimatorHandler::Hash::PullToRope = H("PullToRope");
const int PlayerAnimatorHandler::Hash::PullRope = H("PullRope");
const int PlayerAnimatorHandler::Hash::Roll = H("Roll");
// Names a bool parameter. The state at "Base Layer.Fly" shares the word but is found by its full
// path, so the two are independent.
const int PlayerAnimatorHandler::Hash::Fly = H("Fly");
// The three flight values are floats, and each setter below writes one to the body and then to the
// wings.
const int PlayerAnimatorHandler::Hash::FlyX = H("FlyX");
const int PlayerAnimatorHandler::Hash::FlyZ = H("FlyZ");
const int PlayerAnimatorHandler::Hash::FlyY = H("FlyY");
const int PlayerAnimatorHandler::Hash::Rescue = H("Rescue");
const int PlayerAnimatorHandler::Hash::Investigate = H("Investigate");
const int PlayerAnimatorHandler::Hash::SitOnBicycleBlend = H("SitOnBicycleBlend");
const int PlayerAnimatorHandler::Hash::JumpHeight = H("JumpHeight");
// Sent to the wings as well, by SetOnGround.
const int PlayerAnimatorHandler::Hash::OnGround = H("OnGround");
const int PlayerAnimatorHandler::Hash::ContinueFightCombo = H("ContinueFightCombo");
// An integer parameter, unlike its neighbours: it carries an animation number and is read and
// written with the integer calls.
const int PlayerAnimatorHandler::Hash::MagicShield = H("MagicShield");
const int PlayerAnimatorHandler::Hash::FrontFlip = H("FrontFlip");
const int PlayerAnimatorHandler::Hash::StandUp = H("StandUp");
const int PlayerAnimatorHandler::Hash::Shot = H("Shot");
const int PlayerAnimatorHandler::Hash::Reload = H("Reload");
const int PlayerAnimatorHandler::Hash::ThrowGrenade = H("ThrowGrenade");
const int PlayerAnimatorHandler::Hash::StartSkateboard = H("StartSkateboard");
const int PlayerAnimatorHandler::Hash::SkaterPush = H("SkaterPush");

void PlayerAnimatorHandler::OnCreate() {
    // Looked up on this same object and null when the character has no wings; each use tests it.
    wingsAnimatorHandler = GetComponent<WingsAnimationHandler>();
    // Has to precede the two build calls, since both pass this pointer on to everything they
    // create.
    animator = CustomKestruneExtensions::GetComponentInChildrenSafe<Engine::Animator>(*this);
    BuildStates();
    BuildBlends();
}

// Fills the state members from a table and then groups some of them. To add a base-layer state,
// add a member and a row; the loop does the rest.
void PlayerAnimatorHandler::BuildStates() {
    Engine::Animator* a = animator.Get();
    // Pairs a pointer to a member with the state's path below the base layer. The path includes
    // the sub-machine, which is what tells the five ThrowOutDriver states apart. It must match the
    // animator's own naming.
    const std::pair<AnimatorState PlayerAnimatorHandler::*, const char*> baseLayer[] = {
        {&PlayerAnimatorHandler::nullState, "NullState"},
        {&PlayerAnimatorHandler::groundedState, "Grounded"},
        {&PlayerAnimatorHandler::airborneState, "Airborne"},
        {&PlayerAnimatorHandler::frontFlipState, "FrontFlip"},
        {&PlayerAnimatorHandler::standUpFromBackState, "StandUpFromBack"},
        {&PlayerAnimatorHandler::standUpFromBellyState, "StandUpFromBelly"},
        {&PlayerAnimatorHandler::glideState, "GlideMachine.Glide"},
        {&PlayerAnimatorHandler::rollFromGlideState, "GlideMachine.RollFromGlide"},
        {&PlayerAnimatorHandler::fightIdleState, "FightMachine.FightIdle"},
        {&PlayerAnimatorHandler::punchState, "FightMachine.Punch"},
        {&PlayerAnimatorHandler::magic1State, "Magic.Magic1"},
        {&PlayerAnimatorHandler::magic2State, "Magic.Magic2"},
        {&PlayerAnimatorHandler::openCarDoorState, "CarMachine.OpenCarDoor"},
        {&PlayerAnimatorHandler::getInCarState, "CarMachine.GetInCar"},
        {&PlayerAnimatorHandler::closeCarDoorFromInsideState, "CarMachine.CloseCarDoorFromInside"},
        {&PlayerAnimatorHandler::sittingInCarState, "CarMachine.SittingInCar"},
        {&PlayerAnimatorHandler::getOutOffCarState, "CarMachine.GetOutOffCar"},
        {&PlayerAnimatorHandler::closeCarDoorState, "CarMachine.CloseCarDoor"},
        {&PlayerAnimatorHandler::throwOutDriverState, "CarMachine.ThrowOutDriver"},
        {&PlayerAnimatorHandler::getOnBikeState, "BikeMachine.GetOnBike"},
        {&PlayerAnimatorHandler::sittingOnBikeState, "BikeMachine.SittingOnBike"},
        {&PlayerAnimatorHandler::getOffBikeState, "BikeMachine.GetOffBike"},
        {&PlayerAnimatorHandler::throwOutBikeDriverState, "BikeMachine.ThrowOutDriver"},
        {&PlayerAnimatorHandler::sittingInHelicopterState, "SittingInHelicopter"},
        {&PlayerAnimatorHandler::sittingInTankState, "SittingInTank"},
        {&PlayerAnimatorHandler::getOnGyroboardState, "GyroboardMachine.GetOnGyroboard"},
        {&PlayerAnimatorHandler::standingOnGyroboardState, "GyroboardMachine.StandingOnGyroboard"},
        {&PlayerAnimatorHandler::getOffGyroboardState, "GyroboardMachine.GetOffGyroboard"},
        {&PlayerAnimatorHandler::throwOutGyroboardDriverState, "GyroboardMachine.ThrowOutDriver"},
        {&PlayerAnimatorHandler::getOnSkateboardState, "SkateboardMachine.GetOnSkateboard"},
        {&PlayerAnimatorHandler::skateboardGroundedState, "SkateboardMachine.SkateboardGrounded"},
        {&PlayerAnimatorHandler::skateboardPushState, "SkateboardMachine.SkateboardPush"},
        {&PlayerAnimatorHandler::skateboardJumpState, "SkateboardMachine.SkateboardJump"},
        {&PlayerAnimatorHandler::skateboardFallState, "SkateboardMachine.SkateboardFall"},
        {&PlayerAnimatorHandler::skateboardLandState, "SkateboardMachine.SkateboardLand"},
        {&PlayerAnimatorHandler::getOffSkateboardState, "SkateboardMachine.GetOffSkateboard"},
        {&PlayerAnimatorHandler::throwOutSkateboardDriverState, "SkateboardMachine.ThrowOutDriver"},
        {&PlayerAnimatorHandler::getOnBicycleState, "BicycleMachine.GetOnBicycle"},
        {&PlayerAnimatorHandler::sittingOnBicycleState, "BicycleMachine.SittingOnBicycle"},
        {&PlayerAnimatorHandler::getOffBicycleState, "BicycleMachine.GetOffBicycle"},
        {&PlayerAnimatorHandler::throwOutBicycleDriverState, "BicycleMachine.ThrowOutDriver"},
        {&PlayerAnimatorHandler::climbIdleState, "ClimbMachine.ClimbIdle"},
        {&PlayerAnimatorHandler::climbMoveState, "ClimbMachine.ClimbMove"},
        {&PlayerAnimatorHandler::pullToRopeState, "RopeMachine.PullToRope"},
        {&PlayerAnimatorHandler::pullRopeState, "RopeMachine.PullRope"},
        {&PlayerAnimatorHandler::flyState, "Fly"},
    };
    // Prefixes the layer name, so "GlideMachine.Glide" becomes "Base Layer.GlideMachine.Glide",
    // and assigns the result through the member pointer.
    for (const auto& [member, path] : baseLayer)
        this->*member = AnimatorState(std::string("Base Layer.") + path, a, BaseLayer);
    // These two live on another layer, so they stay out of the table, and their paths are written
    // in full with that layer's name and index.
    grenadeIdleState = AnimatorState("GrenadeTorsoLayer.GrenadeIdle", a, GrenadeTorsoLayer);
    grenadeThrowState = AnimatorState("GrenadeTorsoLayer.GrenadeThrow", a, GrenadeTorsoLayer);

    // The groups come last because they are given the states assigned above; any earlier they
    // would receive states not yet filled in. The glide, gyroboard, skateboard and rope states get
    // no group here.
    fightMachine = AnimatorMachine({fightIdleState, punchState});
    magicMachine = AnimatorMachine({magic1State, magic2State});
    // Holds the whole car sequence from opening the door to closing it again, including throwing
    // the driver out. A new car state has to be added here as well as to the table.
    carMachine = AnimatorMachine({openCarDoorState, getInCarState, closeCarDoorFromInsideState, sittingInCarState,
                                  getOutOffCarState, closeCarDoorState, throwOutDriverState});
    bikeMachine = AnimatorMachine({getOnBikeState, sittingOnBikeState, getOffBikeState, throwOutBikeDriverState});
    // Separate from the bike group although the steps are alike, because the bicycle has its own
    // sub-machine and states.
    bicycleMachine = AnimatorMachine(
        {getOnBicycleState, sittingOnBicycleState, getOffBicycleState, throwOutBicycleDriverState});
    climbMachine = AnimatorMachine({climbIdleState, climbMoveState});
}

// Creates the values that are blended over time instead of being set directly; each gets its
// parameter hash, one of two shared rates and the animator.
void PlayerAnimatorHandler::BuildBlends() {
    constexpr float fast = 8.0f, slow = 2.0f;
    Engine::Animator* a = animator.Get();
    // The names hashed on the spot here have no constant among those above, so a rename in the
    // animator must be repeated in this method.
    walkTreeBlend = AutoBlend(H("WalkTree"), fast, a);
    strafeX = AutoBlend(H("StrafeX"), fast, a);
    strafeY = AutoBlend(H("StrafeY"), fast, a);
    idleSubBlend = AutoBlend(H("IdleSubBlend"), fast, a);
    // From here on the lower rate of 2 is used, against 8 for the walking, strafing and idle
    // blends.
    investigateBlend = AutoBlend(H("InvestigateBlend"), slow, a);
    // Reuses the constant's hash, so the blend and any direct use of the constant address the same
    // parameter.
    glideY = AutoBlend(Hash::GlideY, slow, a);
    skaterDirection = AutoBlend(Hash::SkaterDirection, slow, a);
}

void PlayerAnimatorHandler::ResetStates() {
    // Nothing to reset without an animator, and the grounded state was built on that same pointer.
    if (!animator) return;
    // Switched on first, so that the request for the grounded state meets an enabled animator.
    animator->SetEnabled(true);
    groundedState.RunPrompt();
}

// A missing animator reads as 0, which a caller cannot tell from a parameter that is really 0. The
// other getters have the same limit.
float PlayerAnimatorHandler::GetFloat(int hash) const { return animator ? animator->GetFloat(hash) : 0.0f; }
void PlayerAnimatorHandler::SetFloat(int hash, float value) {
    if (animator) animator->SetFloat(hash, value);
}
// The null test comes first and short-circuits, so the animator is not touched when it is missing.
bool PlayerAnimatorHandler::GetBool(int hash) const { return animator && animator->GetBool(hash); }
void PlayerAnimatorHandler::SetBool(int hash, bool value) {
    if (animator) animator->SetBool(hash, value);
}
// Has no matching getter here; a trigger is fired, not held like a bool.
void PlayerAnimatorHandler::SetTrigger(int hash) {
    if (animator) animator->SetTrigger(hash);
}
// The layer is an index, not a hash, unlike the first argument of the parameter accessors.
float PlayerAnimatorHandler::GetLayerWeight(int layer) const { return animator ? animator->GetLayerWeight(layer) : 0.0f; }
void PlayerAnimatorHandler::SetLayerWeight(int layer, float weight) {
    if (animator) animator->SetLayerWeight(layer, weight);
}

// Returns 0 without an animator, the same as when the parameter itself is 0.
int PlayerAnimatorHandler::MagicShield() const { return animator ? animator->GetInteger(Hash::MagicShield) : 0; }
void PlayerAnimatorHandler::SetMagicShield(int animationNumber) {
    if (animator) animator->SetInteger(Hash::MagicShield, animationNumber);
}

// The setters below reach the wings model too, when the character wears one.
void PlayerAnimatorHandler::SetFlyX(float v) {
    // The body goes through the guarded setter, so the wings still receive the value when the
    // body's animator is missing.
    SetFloat(Hash::FlyX, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetFlyX(v);
}
void PlayerAnimatorHandler::SetFlyZ(float v) {
    SetFloat(Hash::FlyZ, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetFlyZ(v);
}
void PlayerAnimatorHandler::SetFlyY(float v) {
    SetFloat(Hash::FlyY, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetFlyY(v);
}
void PlayerAnimatorHandler::SetGlide(bool v) {
    // Setting the body's flag through SetBool alone would leave the wings in their former pose, so
    // callers should come through this method.
    SetBool(Hash::Glide, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetGlide(v);
}
void PlayerAnimatorHandler::SetUseCar(bool v) {
    SetBool(Hash::UseCar, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetUseCar(v);
}
void PlayerAnimatorHandler::SetFly(bool v) {
    SetBool(Hash::Fly, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetFly(v);
}
void PlayerAnimatorHandler::SetOnGround(bool v) {
    // The wings get the same flag in the same call, so both models learn of a landing or a
    // take-off together.
    SetBool(Hash::OnGround, v);
    if (wingsAnimatorHandler) wingsAnimatorHandler->SetOnGround(v);
}

}  // namespace App::Player::Definition

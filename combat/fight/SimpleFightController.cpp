/*
 * Keeps up a fighting stance through animator bools and deals the damage of punches and kicks. Run
 * opens the stance and starts its timer; Control or kick must then be called repeatedly, since
 * HoldStance is what prolongs the stance or lets it lapse. The blows act on the Health that the
 * attack zone reports. OnKick alters the zone, so OffKick has to follow it to restore the zone for
 * punches.
 */
#include "combat/fight/SimpleFightController.h"

#include "combat/shooting/ShotController.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/physics/AttackZone.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "player/RagdollHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "vehicles/AbstractVehicleDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleExplosion.h"

namespace App::Combat {

namespace {
constexpr const char* FightBool = "Fight";
constexpr const char* PunchBool = "Punch";
constexpr const char* KickBool = "Kick";

// A kick at one of these throws the rider off and leaves the board itself undamaged.
bool IsBoard(const Engine::GameObject& target) {
    return target.CompareTag(Tags::Bicycle) || target.CompareTag(Tags::Gyroboard) ||
           target.CompareTag(Tags::Skateboard);
}
}  // namespace

FightController::FightController() {
    Methods().Add("OnPunch", &FightController::OnPunch);
    Methods().Add("OnKick", &FightController::OnKick);
    Methods().Add("OffKick", &FightController::OffKick);
}

void FightController::OnCreate() {
    animatorHandler = CustomKestruneExtensions::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    animator = CustomKestruneExtensions::GetComponentSafe<Engine::Animator>(*this);
    attackZone = CustomKestruneExtensions::GetComponentInChildrenSafe<AttackZone>(*this, true);
    shotController = GetComponent<ShotController>();
    // Saved before any kick can move the zone, because OffKick returns it to this position.
    if (attackZone) attackZoneCurrentPos = attackZone->Transform().LocalPosition();
}

void FightController::Run() {
    fightTimer.Run(stayFightingDuration);
    if (animator) animator->SetBool(FightBool, true);
}

// The stance is read back from the animator's own bool, so without an animator it never counts as
// running.
bool FightController::Running() const { return animator && animator->GetBool(FightBool); }

void FightController::Stop() {
    if (animator) {
        animator->SetBool(FightBool, false);
        animator->SetBool(PunchBool, false);
    }
    fightTimer.Stop();
}

bool FightController::HoldStance(bool attackPressed, const char* attackBool) {
    if (!Running()) return false;
    // A punch still playing renews the timer even after the button is released, so the stance
    // cannot lapse in the middle of a blow.
    const bool punching = animatorHandler && animatorHandler->PunchState().Running();
    if (attackPressed || punching) fightTimer.Run(stayFightingDuration);
    const bool fighting = fightTimer.InProgress();
    // The animator needs no check here, since Running has already returned false for a missing
    // one.
    animator->SetBool(FightBool, fighting);
    animator->SetBool(attackBool, attackPressed && fighting);
    return true;
}

void FightController::Control(bool attackPressed) {
    if (HoldStance(attackPressed, PunchBool) && fightTimer.Done()) fightTimer.Stop();
}

// With a gun in hand the kick is the only attack, whatever the stance.
void FightController::kick(bool attackPressed) {
    if (animator && shotController && shotController->gunType != GunType::Unknown)
        animator->SetBool(KickBool, attackPressed);
    // Outside the stance this changes nothing, so a kick set above for an armed fighter stands.
    HoldStance(attackPressed, KickBool);
}

void FightController::OnPunch() {
    Health* target = attackZone ? attackZone->TargetHealth() : nullptr;
    // A punch that reaches nobody is silent, whereas a kick plays its clip before looking for a
    // target.
    if (!target) return;
    if (zdrojZvuku) PlayRandomClip();
    target->ApplyDamage(punchDamage, DamageTypes::Punch, nullptr);
}

void FightController::OnKick() {
    if (!attackZone) return;
    Engine::Transform& zone = attackZone->Transform();
    // The zone takes the kick's position and scale before it is asked for a target, and keeps them
    // until OffKick.
    if (kickPosition) zone.SetLocalPosition(kickPosition->LocalPosition());
    zone.SetLocalScale(attackZoneKickScale);
    PlayRandomClip();
    Health* target = attackZone->TargetHealth();
    if (!target) return;
    if (IsBoard(target->GameObject()))
        KnockRiderOff(target->GetComponent<Vehicles::VehicleComponents>());
    else
        KickVehicle(*target);
}

void FightController::OffKick() {
    if (!attackZone) return;
    attackZone->Transform().SetLocalPosition(attackZoneCurrentPos);
    attackZone->Transform().SetLocalScale(attackZoneNormalScale);
}

// Anything that is not a board: pushed when it listens for pushes, and hurt; a motorbike also loses its rider.
void FightController::KickVehicle(Health& target) {
    Engine::GameObject& object = target.GameObject();
    object.SendMessage("AddForceVehicle", VehiclePush);
    if (auto* ragdoll = object.GetComponent<Player::RagdollHelper>()) ragdoll->AddForceBodyLife(RagdollPush);
    // Having this component is what marks the target as a vehicle that can explode. Other targets
    // take the plain kick damage and are done; these take it multiplied by the factor.
    if (!object.GetComponent<Vehicles::VehicleExplosion>()) {
        target.ApplyDamage(kickDamage, DamageTypes::Punch, nullptr);
        return;
    }
    target.ApplyDamage(kickDamage * ExplodingVehicleFactor, DamageTypes::Punch, nullptr);
    auto* vehicle = object.GetComponent<Vehicles::VehicleComponents>();
    // The rider is hurt separately from the bike, as KnockRiderOff applies its own kick damage.
    if (vehicle && vehicle->type == VehicleType::Bike) KnockRiderOff(vehicle);
}

// An empty vehicle is left alone.
void FightController::KnockRiderOff(Vehicles::VehicleComponents* vehicle) {
    // Null is accepted here because both callers pass on the result of a component lookup.
    if (!vehicle || !vehicle->driver) return;
    Vehicles::AbstractVehicleDriver* driver = vehicle->KickOffCurrentDriver(false, false);
    if (!driver) return;
    Engine::GameObject& rider = driver->GameObject();
    glm::vec3 away = rider.Transform().Position() - Transform().Position();
    // Flattened so that the rider is thrown level. An offset of 3 and 4 along the ground becomes a
    // direction of 0.6 and 0.8, while a zero offset is skipped because it cannot be normalized.
    away.y = 0.0f;
    if (auto* ragdoll = rider.GetComponent<Player::RagdollHelper>(); ragdoll && away != glm::vec3(0.0f))
        ragdoll->SetRagdollVelocity(glm::normalize(away) * RiderKickSpeed);
    // Applied even when the rider has no ragdoll to throw.
    if (auto* health = rider.GetComponent<Health>()) health->ApplyDamage(kickDamage, DamageTypes::Punch, nullptr);
}

void FightController::PlayRandomClip() {
    if (!zdrojZvuku || klipy.empty()) return;
    // The upper bound has to be exclusive: with three clips the index must be 0, 1 or 2. The empty
    // list was turned away above, as it has no valid index.
    zdrojZvuku->PlayOneShot(klipy[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(klipy.size())))]);
}

}  // namespace App::Combat

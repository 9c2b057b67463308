/*
 * Keeps the guns found below the character and makes gunType the one in use. Run and Stop choose
 * the direction of the torso gun layer's blend, which Update carries out. The caller passes attack
 * input to Control, which shows the right gun, applies its hand mapping, aims and shoots. The guns
 * report back through callbacks that trigger the shot and reload animations, and OnAnimatorIK
 * places the hands on the current gun.
 */
#include "combat/shooting/ShotController.h"

#include <algorithm>
#include <typeinfo>

#include "ai/perception/AIScanner.h"
#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponLauncher.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Combat {

void ShotController::OnCreate() {
    animatorHandler = CustomKestruneExtensions::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    for (IWeapon* weapon : GameObject().GetComponentsInChildren<IWeapon>(true)) {
        weapons.emplace_back(weapon);
        gunTypes.push_back(weapon->GetGunType());
        // Registered under this controller as the key, which OnDestroy uses to take the callbacks
        // back.
        weapon->RegisterOnShot(this, [this] { Shot(); });
        weapon->RegisterOnReload(this, [this] { Reload(); });
        weapon->SetOwner(&GameObject());
    }
    isPlayer = GameObject().Tag() == Tags::Player;
    // The scene's virtual target is where the player aims; an AI shooter is given its own.
    if (Engine::GameObject* target = isPlayer ? ServiceLocator::GetGameObject(Tags::VirtualTarget) : nullptr)
        virtualTarget = &target->Transform();
    // Starts with the blend finished: not running and full progress give a layer weight of 0, so
    // no fade plays at creation.
    layerBlendTimer.FakeDone(layerBlendDuration);
}

void ShotController::Start() {
    for (const Engine::Ref<IWeapon>& weapon : weapons) {
        if (!weapon) continue;
        // The guns start hidden; Control shows the selected one once Run has been called.
        weapon->GetGameObject().SetActive(false);
        // Launchers of a derived kind keep the targets they were made with.
        auto* launcher = dynamic_cast<WeaponLauncher*>(weapon.Get());
        // Compares the exact type, because the cast alone would also accept derived launchers.
        if (launcher && typeid(*launcher) == typeid(WeaponLauncher)) launcher->SetTargetTag(targetTags);
    }
}

void ShotController::OnDestroy() {
    for (const Engine::Ref<IWeapon>& weapon : weapons) {
        if (!weapon) continue;
        // The callbacks hold a pointer to this controller and must not outlive it.
        weapon->UnregisterOnShot(this);
        weapon->UnregisterOnReload(this);
    }
}

void ShotController::Run() {
    running = true;
    RestartLayerBlend();
    // Needed because Update disables the component after fading out.
    SetEnabled(true);
}

void ShotController::Stop() {
    running = false;
    // The guns are hidden first, as ShowDefaultWeapon looks at whether one is still shown. The
    // component stays enabled so that Update can fade the layer out.
    for (const Engine::Ref<IWeapon>& weapon : weapons)
        if (weapon) weapon->GetGameObject().SetActive(false);
    ShowDefaultWeapon();
    RestartLayerBlend();
}

void ShotController::RestartLayerBlend() { layerBlendTimer.Run(layerBlendDuration); }

IWeapon* ShotController::GetWeapon(GunType type) const {
    // The first gun of a type wins; a type that no gun has gives null.
    for (const Engine::Ref<IWeapon>& weapon : weapons)
        if (weapon && weapon->GetGunType() == type) return weapon.Get();
    return nullptr;
}

std::vector<IWeapon*> ShotController::GetAllWeapons() const {
    std::vector<IWeapon*> all;
    for (const Engine::Ref<IWeapon>& weapon : weapons)
        if (weapon) all.push_back(weapon.Get());
    return all;
}

void ShotController::ShowDefaultWeapon() {
    if (!ShowsDefaultWeapon() || !defaultWeapon) return;
    const bool gunShown = std::any_of(weapons.begin(), weapons.end(), [](const Engine::Ref<IWeapon>& weapon) {
        return weapon && weapon->GetGameObject().ActiveSelf();
    });
    // The default weapon returns when no gun is selected, or when one is selected but none is
    // shown.
    if ((gunType == GunType::Unknown || !gunShown) && !defaultWeapon->ActiveSelf()) defaultWeapon->SetActive(true);
}

void ShotController::HideDefaultWeapon() {
    // With a gun selected this does nothing; Control then puts the default weapon away.
    if (ShowsDefaultWeapon() && defaultWeapon && gunType == GunType::Unknown) defaultWeapon->SetActive(false);
}

void ShotController::Control(bool attackPressed, bool attackDownPressed) {
    if (animatorHandler) {
        animatorHandler->SetGun(gunType);
        // Cleared first, so that the loop is off when no weapon is found and the method returns
        // early.
        animatorHandler->SetLoopGunFire(false);
    }
    if (running) {
        for (const Engine::Ref<IWeapon>& weapon : weapons)
            if (weapon) {
                const bool current = weapon->GetGunType() == gunType;
                // Touches only guns whose state differs. Selecting a type that no gun has hides
                // them all.
                if (weapon->GetGameObject().ActiveSelf() != current) weapon->GetGameObject().SetActive(current);
            }
        if (gunType != GunType::Unknown && defaultFightType != FightType::Unarmed && defaultWeapon &&
            defaultWeapon->ActiveSelf())
            defaultWeapon->SetActive(false);
    }
    ApplyHandMapping();

    IWeapon* weapon = GetWeapon();
    if (!weapon) return;
    // An automatic gun fires for as long as attack is held, any other only on the frame of the
    // press.
    if (attackPressed && (weapon->IsAutomat() || attackDownPressed)) {
        if (aimOnVirtualTarget && virtualTarget) {
            const glm::vec3 aim = virtualTarget->Position();
            // The body turns before the launch points are focused; turning it afterwards would
            // swing them off the target together with the gun.
            Transform().LookAt(glm::vec3(aim.x, Transform().Position().y, aim.z));
            weapon->FocusMissileOuterTo(aim);
        }
        weapon->Shoot();
    }
    // Read after Shoot, so a shot fired in this call already counts.
    if (animatorHandler) animatorHandler->SetLoopGunFire(weapon->Shooting());
}

// A gun without a mapping leaves the mapping in use empty, so that it is looked up again each frame.
void ShotController::ApplyHandMapping() {
    // The mapping is applied once per gun change, or on every call while debugging, so that edited
    // values show at once.
    if (!ikMappings || (gunIKMapping.gunType == gunType && !debugging)) return;
    if (!ikMappings->TryGetMapping(gunType, gunIKMapping) || !gunIKMapping.useRightHandIK || !rightHandIkTarget)
        return;
    rightHandIkTarget->SetLocalPosition(gunIKMapping.rightHandIKLocalPosition);
    rightHandIkTarget->SetLocalRotation(gunIKMapping.rightHandIKLocalRotation);
}

void ShotController::Update() {
    if (!animatorHandler) return;
    const float progress = layerBlendTimer.GetProgress();
    // At a progress of 0.25 the weight is 0.25 while running and 0.75 after Stop.
    animatorHandler->SetTorsoGunLayerWeight(running ? progress : 1.0f - progress);
    // Comes after the weight is written, so the layer has received its final value before updates
    // end.
    if (!running && layerBlendTimer.Done()) SetEnabled(false);
}

void ShotController::OnAnimatorIK(int) {
    if (!animatorHandler) return;
    Engine::Animator* animator = animatorHandler->Animator();
    const float weight = animatorHandler->TorsoGunLayerWeight();
    IWeapon* weapon = GetWeapon();
    Engine::Transform* grip = weapon ? weapon->GetLeftHandPosition() : nullptr;
    // Without a left-hand grip neither hand is placed, not even a mapped right hand.
    if (!animator || weight <= 0.0f || !grip) return;
    const bool mapped = gunIKMapping.gunType != GunType::Unknown;
    const glm::vec3 offset = mapped && gunIKMapping.useLeftHandIKOffset ? gunIKMapping.leftHandOffset : glm::vec3(0.0f);
    if (mapped && gunIKMapping.useRightHandIK && rightHandIkTarget) {
        animator->SetIKPosition(Engine::AvatarIKGoal::RightHand, rightHandIkTarget->Position());
        animator->SetIKRotation(Engine::AvatarIKGoal::RightHand, rightHandIkTarget->Rotation());
        animator->SetIKPositionWeight(Engine::AvatarIKGoal::RightHand, weight);
        animator->SetIKRotationWeight(Engine::AvatarIKGoal::RightHand, weight);
    }
    // The offset is given in the grip's own axes: with the grip turned 90 degrees about the
    // vertical, (0, 0, 1) becomes (1, 0, 0) in the world.
    animator->SetIKPosition(Engine::AvatarIKGoal::LeftHand, grip->Position() + grip->Rotation() * offset);
    // Using the layer's weight lets the hands ease on and off the gun together with the torso
    // pose.
    animator->SetIKPositionWeight(Engine::AvatarIKGoal::LeftHand, weight);
}

void ShotController::Shot() {
    if (animatorHandler) animatorHandler->TriggerShot();
    // NPCs nearby hear the player's gun, whatever stands between.
    if (isPlayer) AI::AIScanner::LastNoiseTime = Engine::Time::GameTime();
}

void ShotController::Reload() {
    if (animatorHandler) animatorHandler->TriggerReload();
}

}  // namespace App::Combat

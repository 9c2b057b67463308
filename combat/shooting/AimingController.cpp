/*
 * Switches the player between shoulder view and scope. Update only records the request; LateUpdate
 * decides whether the gun may be aimed and compares isAiming with wasAiming to open or close the
 * scope. StartAiming hides the body's renderers and the crosshair, and StopAiming brings back just
 * what was hidden, using the renderer list and lastWeapon. Both changes of view are followed by a
 * few frames in which the camera is held on a corrected look point.
 */
#include "combat/shooting/AimingController.h"

#include "combat/guns/FpsWeapon.h"
#include "combat/guns/FpsWeaponManager.h"
#include "combat/guns/IWeapon.h"
#include "combat/guns/WeaponLauncher.h"
#include "combat/shooting/ShotController.h"
#include "combat/shooting/VirtualTarget.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/input/InputUtils.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"
#include "player/RagdollHelper.h"
#include "player/camera/TramonCamera.h"
#include "player/definition/PlayerAnimatorHandler.h"
#include "player/input/PCKeysController.h"

namespace App::Combat {

namespace {
constexpr const char* GunReloadStateName = "TorsoGunLayer.GunReload";

// Either source counts, but the keys controller is asked only when it reports a PC.
bool ScopeAimPressed() {
    const PCKeysController* keys = PCKeysController::Instance();
    return InputUtils::ScopeAim.IsDown() || (keys && keys->IsPC() && keys->ScopeAim());
}
}  // namespace

void AimingController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    fpsWeaponManager = ServiceLocator::Get<FpsWeaponManager>(false);
    crosshairObject = ServiceLocator::GetGameObject(Tags::CrossHair);
    if (!crosshairObject) {
        // Without a crosshair the component turns itself off and skips the remaining lookups.
        // StopAiming may still be called, since wasAiming stays false.
        SetEnabled(false);
        return;
    }
    heath = Safe::GetComponentSafe<Health>(*this);
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    shotController = Safe::GetComponentSafe<ShotController>(*this);
    ragdollHelper = Safe::GetComponentSafe<Player::RagdollHelper>(*this);
    if (Engine::GameObject* target = ServiceLocator::GetGameObject(Tags::VirtualTarget))
        virtualTarget = &target->Transform();
    if (animatorHandler)
        gunReloadState = AnimatorState(GunReloadStateName, animatorHandler->Animator(),
                                       Player::Definition::PlayerAnimatorHandler::TorsoGunLayer);
    mainCamera = Engine::Camera::Main();
    if (mainCamera) {
        cameraParentTransform = &mainCamera->Transform();
        // Read before any scope has changed it; StopAiming restores this value.
        defaultFieldOfView = mainCamera->FieldOfView();
    }
}

// The follow camera is built after the player it follows; by the first frame the whole scene stands.
void AimingController::Start() { tramonCamera = ServiceLocator::Get<Camera::TramonCamera>(); }

void AimingController::Update() {
    // Each press flips the request, so one press opens the scope and the next closes it.
    if (ScopeAimPressed()) aimingRequested = !aimingRequested;
}

bool AimingController::ComputeCanAim(GunType gunType) const {
    // Comparing with lastGunType refuses the frame in which the gun changes. An open scope
    // therefore closes before the new gun's model can be used.
    return fpsWeapon && animatorHandler && animatorHandler->TorsoGunLayerWeight() > 0.5f && gunType == lastGunType &&
           !gunReloadState.Running() && !(ragdollHelper && ragdollHelper->Ragdolled()) &&
           animatorHandler->Forward() < MaxAimingForward;
}

void AimingController::LateUpdate() {
    // The scope closes here without turning the body or adjusting the look. Because lastGunType is
    // left alone, a gun change made meanwhile is noticed on the first normal frame.
    if ((heath && heath->Dead()) || !tramonCamera || !tramonCamera->IsEnabled()) {
        StopAiming();
        canAim = false;
        return;
    }
    const GunType gunType = shotController ? shotController->gunType : GunType::Unknown;
    if (gunType != lastGunType) {
        weapon = shotController ? shotController->GetWeapon() : nullptr;
        fpsWeapon = fpsWeaponManager ? fpsWeaponManager->FindWeapon(gunType) : nullptr;
    }
    canAim = ComputeCanAim(gunType);
    if (canAim) {
        isAiming = aimingRequested;
        if (aimingRequested) {
            if (wasAiming)
                mainCamera->SetFieldOfView(fpsWeapon->fieldOfView);
            else
                StartAiming();
        }
    } else {
        isAiming = false;
        // Dropping the request keeps the scope from opening by itself once the gun is steady
        // again; the player has to press anew.
        aimingRequested = false;
    }
    if (wasAiming && !isAiming) {
        // Cancelled by the player: the body turns to where the scope pointed.
        if (canAim) TurnTowardVirtualTarget();
        // Has to come before the look adjustment, which projects through the camera and needs the
        // normal field of view back.
        StopAiming();
        StartLookAdjustment();
    }
    // Repeats the corrected look for LookAdjustFrames frames, counting 5 down to 0.
    if (lookDirectionAdjustFrameCount > 0 && cameraParentTransform) {
        cameraParentTransform->LookAt(aimTargetPosition);
        --lookDirectionAdjustFrameCount;
    }
    wasAiming = isAiming;
    lastGunType = gunType;
    // Kept so that StopAiming wakes the muzzles of the gun that was scoped, even when weapon
    // already names its successor.
    lastWeapon = weapon;
}

void AimingController::StartAiming() {
    crosshairObject->SetActive(false);
    renderers.clear();
    // Only renderers that were enabled are remembered, so parts already hidden stay hidden when
    // the scope closes.
    for (Engine::Renderer* renderer : GameObject().GetComponentsInChildren<Engine::Renderer>())
        if (renderer->IsEnabled()) {
            renderer->SetEnabled(false);
            renderers.emplace_back(renderer);
        }
    SetMuzzlesActive(weapon.Get(), false);
    fpsWeapon->GameObject().SetActive(true);
    if (mainCamera) mainCamera->SetFieldOfView(fpsWeapon->fieldOfView);
    StartLookAdjustment();
}

void AimingController::StopAiming() {
    // Makes the call harmless when no scope is open, as OnDestroy and ResetStates call it at any
    // time.
    if (!wasAiming) return;
    if (fpsWeaponManager) fpsWeaponManager->HideWeapons();
    if (crosshairObject) crosshairObject->SetActive(true);
    for (const Engine::Ref<Engine::Renderer>& renderer : renderers)
        if (renderer) renderer->SetEnabled(true);
    renderers.clear();
    SetMuzzlesActive(lastWeapon.Get(), true);
    isAiming = false;
    aimingRequested = false;
    wasAiming = false;
    if (mainCamera) mainCamera->SetFieldOfView(defaultFieldOfView);
}

// The muzzle flashes hang under the launch points and would show in front of the scope.
void AimingController::SetMuzzlesActive(IWeapon* gun, bool active) {
    auto* launcher = dynamic_cast<WeaponLauncher*>(gun);
    if (!launcher) return;
    // A launch point that is the launcher's own object is skipped, since switching it would switch
    // the whole gun.
    for (const Engine::Ref<Engine::Transform>& outer : launcher->MissileOuter())
        if (outer && &outer->GameObject() != &launcher->GameObject()) outer->GameObject().SetActive(active);
}

void AimingController::TurnTowardVirtualTarget() {
    if (!virtualTarget) return;
    const glm::vec3 aim = virtualTarget->Position();
    // Looking at the target from the body's own height turns it sideways only, without tilting it.
    Transform().LookAt(glm::vec3(aim.x, Transform().Position().y, aim.z));
}

// Keeps the crosshair on the same world point while the view changes between the shoulder and the scope.
void AimingController::StartLookAdjustment() {
    if (!virtualTarget || !cameraParentTransform || !mainCamera || !crosshairObject) return;
    const glm::vec3 target = virtualTarget->Position();
    cameraParentTransform->LookAt(target);
    const glm::vec3 forward = cameraParentTransform->Forward();
    // Distance along the view axis, so that the crosshair is projected into the plane of the
    // target: a target 10 units straight ahead gives 10.
    const float depth = glm::dot(target - cameraParentTransform->Position(), forward);
    glm::vec3 screen = VirtualTarget::ScreenPointOf(crosshairObject->Transform());
    screen.z = depth;
    const glm::vec3 underCrosshair = mainCamera->ScreenToWorldPoint(screen);
    glm::vec3 drift = underCrosshair - target;
    // Removes the part along the view, leaving only the sideways and vertical miss.
    drift -= forward * glm::dot(drift, forward);
    // Aims off by the opposite of the miss. If the crosshair falls 0.5 to the right of the target,
    // the camera looks 0.5 to its left, which brings the crosshair back onto it.
    aimTargetPosition = target - drift;
    lookDirectionAdjustFrameCount = LookAdjustFrames;
}

}  // namespace App::Combat

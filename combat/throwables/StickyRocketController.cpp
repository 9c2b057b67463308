/*
 * Runs the player's sticky rockets from aiming to launch. Update casts a ray through the
 * crosshair, places the preview, and on a button press sticks a rocket, which moves one from
 * availableRocketCount to unlaunchedRockets and writes the save. LaunchAll fires and forgets that
 * list, while ResetStates destroys what is still in it and gives the count back. LateUpdate takes
 * over while the sticking animation plays.
 */
#include "combat/throwables/StickyRocketController.h"

#include "combat/shooting/ShotController.h"
#include "combat/shooting/VirtualTarget.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "combat/throwables/StickyRocket.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/save/GunSaveEntity.h"
#include "foundation/save/PlayerSaveEntity.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/Camera.h"
#include "player/PlayerController.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Combat {

void StickyRocketController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    camera = Engine::Camera::Main();
    crosshairGameobject = ServiceLocator::GetGameObject(Tags::CrossHair, false);
    if (!crosshairGameobject) {
        // Without a crosshair there is nothing to aim with, so the component turns itself off and
        // the rest of the setup is skipped.
        SetEnabled(false);
        return;
    }
    crosshairTransform = &crosshairGameobject->Transform();
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    shotController = Safe::GetComponentSafe<ShotController>(*this);
    playerController = Safe::GetComponentSafe<Player::PlayerController>(*this);
    if (auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>(false))
        save = saves->PlayerSave().GetGunSave(GunType::StickyRocket);
    RefreshRocketCount();
    if (previewPrefab) {
        preview = Engine::Instantiate(*previewPrefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (preview) preview->SetActive(false);
    }
}

// The HUD is built after the player, and the service registry would remember its absence if asked too early.
void StickyRocketController::Start() { sharedGui = ServiceLocator::Get<GUI::SharedGui>(false); }

// A missing save counts as zero rockets, which also keeps Update from looking for a target.
void StickyRocketController::RefreshRocketCount() { availableRocketCount = save ? save->ammo : 0; }

bool StickyRocketController::Controlled() const { return playerController && playerController->Controlled(); }

void StickyRocketController::Update() {
    // While a car state runs the preview is hidden and neither button is handled.
    if (animatorHandler && animatorHandler->CarMachine().Running()) {
        if (preview) preview->SetActive(false);
        return;
    }
    if (!camera || !crosshairTransform) return;
    const Engine::Ray ray = camera->ScreenPointToRay(VirtualTarget::ScreenPointOf(*crosshairTransform));
    const bool canLaunch = Controlled() && !unlaunchedRockets.empty();
    // Launching comes before sticking, so a rocket stuck in this same frame is not fired by this
    // press.
    if (canLaunch && LaunchRocketsButton.IsDown()) LaunchAll();

    glm::vec3 point{0.0f};
    glm::vec3 direction{0.0f};
    // The ray test stands last so that it runs only when there is a rocket to stick, the crosshair
    // is shown and the player is controlled.
    const bool target = availableRocketCount > 0 && crosshairGameobject->ActiveInHierarchy() && Controlled() &&
                        StickyRocket::CanStickRocket(ray, Reach, point, direction);
    if (target) {
        if (preview) {
            preview->SetActive(true);
            preview->Transform().SetPositionAndRotation(point, Engine::Mathf::LookRotation(direction));
        }
        if (StickRocketButton.IsDown()) {
            StickyRocket* rocket =
                stickyRocketPrefab ? StickyRocket::TryStickRocket(ray, Reach, *stickyRocketPrefab) : nullptr;
            // A visible preview does not guarantee a rocket: the prefab may be unset or the target
            // may lack a body to push. Nothing is counted, saved or animated then.
            if (!rocket) return;
            unlaunchedRockets.emplace_back(rocket);
            // The count drops only once a rocket exists and is saved at once: with 3 available,
            // the save holds 2 afterwards.
            --availableRocketCount;
            SaveCount();
            if (shotController) shotController->Stop();
            if (animatorHandler) {
                animatorHandler->SetGrenadeLayerWeight(1.0f);
                animatorHandler->TriggerThrowGrenade();
            }
            isStickingAnimationRunning = true;
        }
    } else if (preview) {
        preview->SetActive(false);
    }

    if (sharedGui && sharedGui->stickRocketButton) {
        sharedGui->stickRocketButton->SetActive(target);
        if (sharedGui->launchRocketsButton) sharedGui->launchRocketsButton->SetActive(canLaunch);
    }
}

// The hand animation is the grenade throw's; while it plays the character keeps facing where it aims.
void StickyRocketController::LateUpdate() {
    if (!isStickingAnimationRunning || !animatorHandler) return;
    // The next state counts too, so the flag survives the transition into the throw and drops only
    // when the state is neither current nor coming.
    if (!animatorHandler->GrenadeThrowState().RunningNowOrNext()) {
        isStickingAnimationRunning = false;
        return;
    }
    animatorHandler->SetGrenadeLayerWeight(1.0f);
    FaceHeadingOf(Transform(), camera ? &camera->Transform() : nullptr);
    // Shooting is stopped again each frame, as the single stop in Update would not cover the whole
    // animation.
    if (shotController) shotController->Stop();
}

void StickyRocketController::LaunchAll() {
    // Launched rockets leave the list, so ResetStates can neither destroy nor refund them.
    for (const Engine::Ref<StickyRocket>& rocket : unlaunchedRockets)
        if (rocket) rocket->Launch();
    unlaunchedRockets.clear();
}

void StickyRocketController::SaveCount() {
    if (!save) return;
    save->ammo = availableRocketCount;
    save->Save(true);
}

// A stuck rocket was counted as used when it was stuck; taking it away unlaunched must not lose it.
void StickyRocketController::ResetStates() {
    // Only rockets whose reference still holds are refunded: with three listed, one of them empty,
    // and a count of 1, the count becomes 3.
    int returned = 0;
    for (const Engine::Ref<StickyRocket>& rocket : unlaunchedRockets)
        if (rocket) {
            Engine::World::Current().Destroy(&rocket->GameObject());
            ++returned;
        }
    unlaunchedRockets.clear();
    if (returned == 0) return;
    availableRocketCount += returned;
    SaveCount();
}

}  // namespace App::Combat

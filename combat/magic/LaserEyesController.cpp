/*
 * Drives a beam from a held button, paying energy for each frame it burns and turning the body and
 * the beam towards the virtual target. LateUpdate chooses between zapniOci and vypniOci, and the
 * ociZaply flag they leave behind decides whether the hand layer fades in or out. Two energy
 * thresholds and the min flag form a latch: falling below StopEnergy ends the fire, and min is set
 * again once the energy reaches RearmEnergy with the beam off.
 */
#include "combat/magic/LaserEyesController.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "ai/perception/AIScanner.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/EnergyScript.h"
#include "foundation/input/InputUtils.h"
#include "foundation/health/Health.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/ClimbController.h"
#include "player/PlayerController.h"
#include "player/RagdollHelper.h"
#include "player/RopeController.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Combat {

void LaserEyesController::OnCreate() {
    if (Engine::GameObject* target = ServiceLocator::GetGameObject(Tags::VirtualTarget)) virtualTarget = &target->Transform();
    hp = GetComponent<Health>();
    ragdollHelper = GetComponent<Player::RagdollHelper>();
    // The pool is the player's own, like the other powers'.
    energy = GetComponent<EnergyScript>();
    animatorHandler = GetComponent<Player::Definition::PlayerAnimatorHandler>();
    climbController = GetComponent<Player::ClimbController>();
    ropeController = GetComponent<Player::RopeController>();
    playerController = GetComponent<Player::PlayerController>();
    if (laser) laser->SetActive(false);
}

void LaserEyesController::LateUpdate() {
    if (playerController && !playerController->controlled) {
        if (laserFiresFromHand && animatorHandler) {
            // Drops to zero at once instead of fading, because the return below skips
            // FollowHandLayer.
            animatorHandler->SetLaserHandLayerWeight(0.0f);
            animatorHandler->SetIdleBlend(0.0f);
        }
        return;
    }
    if (EyesButton.IsPressed()) {
        zapniOci();
    } else if (!InputUtils::Attack.IsPressed()) {
        // Attack alone keeps the beam as it is: a punch does not cut the eyes off mid-fire.
        vypniOci();
    }
    if (ociZaply) {
        // The beam is as loud to the NPCs as a shot.
        AI::AIScanner::LastNoiseTime = Engine::Time::GameTime();
        FollowHandLayer(1.0f);
        return;
    }
    FollowHandLayer(-1.0f);
    // Reached only with the beam off, so energy regained while firing does not set the latch.
    if (energy && energy->GetCurrentEnergy() >= RearmEnergy) min = true;
}

// A direction of 1 raises the weight and -1 lowers it; a full fade takes 1 / HandLayerSpeed
// seconds at any frame rate, and the clamp lets it be called on after the end is reached.
void LaserEyesController::FollowHandLayer(float direction) {
    if (!laserFiresFromHand || !animatorHandler) return;
    const float weight =
        std::clamp(animatorHandler->LaserHandLayerWeight() + direction * HandLayerSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    animatorHandler->SetLaserHandLayerWeight(weight);
    animatorHandler->SetIdleBlend(weight);
}

bool LaserEyesController::Busy() const {
    return (playerController && playerController->UseVehicle()) || (climbController && climbController->Running()) ||
           (ropeController && ropeController->Running());
}

void LaserEyesController::zapniOci() {
    if (Busy() || !energy) return;
    // Clearing min keeps the beam from flickering on and off around StopEnergy while the button
    // stays held.
    if (energy->GetCurrentEnergy() < StopEnergy) {
        vypniOci();
        min = false;
        return;
    }
    if (!min) return;
    energy->ConsumeLaserEnergy(Engine::Time::DeltaTime());
    if (virtualTarget) {
        const glm::vec3 aim = virtualTarget->Position();
        Engine::Transform& body = Transform();
        // Aiming at the body's own height turns it about the vertical only: with the body at
        // height 1 and the target at 5, it looks level at 1 while the laser itself tilts up.
        body.LookAt(glm::vec3(aim.x, body.Position().y, aim.z));
        if (laser) laser->Transform().LookAt(aim);
    }
    ociZaply = true;
    if (laser) {
        laser->SetActive(true);
        // This runs each frame while firing, so a sound already playing is left alone instead of
        // being restarted.
        if (auto* audio = laser->GetComponent<Engine::AudioSource>(); audio && !audio->IsPlaying()) audio->Play();
    }
    // Checked last so that it overrides the switch-on above: a dead or ragdolled owner ends the
    // frame with the beam off.
    if ((hp && hp->Dead()) || (ragdollHelper && ragdollHelper->Ragdolled())) vypniOci();
}

void LaserEyesController::vypniOci() {
    ociZaply = false;
    if (laser) laser->SetActive(false);
}

void LaserEyesController::partikly() {
    if (partiklyObj) partiklyObj->SetActive(true);
}

void LaserEyesController::vypniPartikly() {
    if (partiklyObj) partiklyObj->SetActive(false);
}

}  // namespace App::Combat

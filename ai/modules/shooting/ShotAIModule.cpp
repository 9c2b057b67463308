/*
 * Makes an NPC run after its target and shoot once it is near enough and the scanner reports it
 * shootable. The target is asked for anew in each update, so it may change in the middle of a
 * fight, and the frame then goes to either approaching or firing. Aiming goes through a transform
 * owned by the module, which is moved onto the target before the trigger input is given. A timer
 * spaces the pulls.
 */
#include "ai/modules/shooting/ShotAIModule.h"

#include <limits>

#include "ai/ITarget.h"
#include "ai/ITargetManager.h"
#include "ai/NavmeshWalker.h"
#include "ai/perception/AIScanner.h"
#include "combat/AdvancedFightController.h"
#include "combat/guns/IWeapon.h"
#include "combat/shooting/ShotController.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace App::AI {

void ShotAIModule::OnCreate() {
    shotController = CustomKestruneExtensions::GetComponentSafe<Combat::ShotController>(ComponentsRoot().GameObject());
    walker = CustomKestruneExtensions::GetComponentSafe<NavmeshWalker>(*this);
    scanner = CustomKestruneExtensions::GetComponentSafe<AIScanner>(*this);
    targetManager = GetComponent<ITargetManager>();
    // Placed in world space on the target every frame; it goes with the NPC, and a copy of the NPC has its own.
    if (!aimPoint) aimPoint = &Engine::GameObject::Create("AimPoint", &Transform())->Transform();
}

void ShotAIModule::Start() {
    if (!shotController) return;
    // With the largest int as reserve, an NPC does not run out of ammunition in practice.
    for (Combat::IWeapon* weapon : shotController->GetAllWeapons())
        weapon->SetAmmoReserve(std::numeric_limits<int>::max());
}

// At the first shooting, not at creation: the city's people are made before the player.
void ShotAIModule::FindPlayer() {
    if (player) return;
    player = ServiceLocator::GetGameObject(Tags::Player);
    if (player) playerFightController = player->GetComponent<AdvancedFightController>();
}

void ShotAIModule::OnEnable() {
    FindPlayer();
    Engine::GameObject* target = Target();
    if (shotController) {
        shotController->SetVirtualTarget(aimPoint.Get());
        shotController->Run();
    }
    // With no target yet no command is given; Approach gives it when a later update finds one.
    if (walker && target) walker->FollowTransform(this, &target->Transform(), NavmeshWalkerSpeed::Run, 0.0f);
    // The first pull may come at once.
    shotTimer.FakeDone(shotInterval);
}

void ShotAIModule::OnDisable() {
    if (shotController) shotController->Stop();
    if (walker) walker->Stop();
}

void ShotAIModule::Update() {
    Engine::GameObject* target = Target();
    if (!target || !shotController || !walker || !scanner) return;
    // Copied in each update that has a target, so a change of gunType on this module reaches the
    // controller without a restart.
    shotController->gunType = gunType;
    const float distance = glm::distance(ComponentsRoot().Position(), target->Transform().Position());
    // The distance is tested first, so the scanner is not asked about a target out of range.
    if (distance > ShootableDistance || !scanner->Shootable())
        Approach(target->Transform());
    else
        Fire(*target);
}

// Where there is a target manager its answer counts even when it is null, and the update then does
// nothing. The player is the target of an NPC without a manager.
Engine::GameObject* ShotAIModule::Target() const {
    return targetManager ? targetManager->GetTarget() : player.Get();
}

void ShotAIModule::Approach(Engine::Transform& target) {
    if (!walker->CompareCommand(this, NavmeshWalkerState::FollowTarget) || walker->TargetTransform() != &target)
        walker->FollowTransform(this, &target, NavmeshWalkerSpeed::Run, 0.0f);
    // Both inputs go off, so an NPC that loses its shot does not keep firing while it runs.
    shotController->Control(false, false);
}

// Holds fire while the player is locked in a grab or throw of the melee system, not to hit him mid-move.
void ShotAIModule::Fire(Engine::GameObject& target) {
    walker->Stop();
    Engine::Transform& root = ComponentsRoot();
    const glm::vec3 at = target.Transform().Position();
    // The target's height is left out, so the body does not tip back towards someone on a roof;
    // the aim point carries the height instead.
    root.LookAt(glm::vec3(at.x, Transform().Position().y, at.z));
    ITarget* aimable = target.GetComponent<ITarget>();
    const Engine::Transform* aimed = aimable ? aimable->TargetPosition() : nullptr;
    // A target without an ITarget, or with no position to offer, is aimed at AimHeight above its
    // origin.
    aimPoint->SetPosition(aimed ? aimed->Position() : at + glm::vec3(0.0f, AimHeight, 0.0f));

    // The shot timer is left alone here, so a pull that falls due during the move comes as soon as
    // the move ends.
    if (&target == player.Get() && playerFightController && playerFightController->RunningCustomMovement()) {
        shotController->Control(false, false);
        return;
    }
    // Read once, so the pull and the restart of the timer agree. Between pulls the first input
    // stays on: with an interval of 0.5 s, a pull at 2.0 s is followed by one in the first firing
    // frame from 2.5 s on.
    const bool pull = shotTimer.Done();
    shotController->Control(true, pull);
    if (pull) shotTimer.Run(shotInterval);
}

}  // namespace App::AI

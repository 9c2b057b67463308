/*
 * Replaces a dead human with a skeleton in two steps, joined by a one second timer. The death
 * event leads through HandleDie to StartEmitProccess, which lights a pooled fire on the body; when
 * the timer is done, Update calls Emit, which pops the skeleton, copies the pose, moves the fire
 * across and returns the human to its pool. Update also starts the process for a body that died of
 * something else but is burning, and switches the component off while the human lives.
 */
#include "combat/elements/SkeletonEmitter.h"

#include "ai/EnemyPooler.h"
#include "ai/Resetor.h"
#include "ai/SmartPooler.h"
#include "combat/elements/HumanFireManager.h"
#include "combat/elements/Skeleton.h"
#include "combat/elements/SkeletonMappingScriptableObject.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace App::Combat {

namespace {

bool LeavesSkeleton(int damageType) {
    return damageType == DamageTypes::Laser || damageType == DamageTypes::Burn || damageType == DamageTypes::Acid ||
           damageType == DamageTypes::Electricity;
}

void AttachAtOrigin(Engine::Transform& child, Engine::Transform* parent) {
    child.SetParent(parent, false);
    child.SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

void SkeletonEmitter::OnCreate() {
    animator = GetComponentInChildren<Engine::Animator>(true);
    resetor = GetComponent<AI::Resetor>();
    health = GetComponent<Health>();
    fireManager = GetComponent<HumanFireManager>();
    smartPooler = Engine::FindObjectOfType<AI::SmartPooler>();
    enemyPooler = Engine::FindObjectOfType<AI::EnemyPooler>();
    // The handle is kept so that OnDestroy can remove the callback, which captures this object.
    if (health) dieHandle = health->OnDie.Add([this] { HandleDie(); });
}

void SkeletonEmitter::OnDestroy() {
    if (health) health->OnDie.Remove(dieHandle);
}

void SkeletonEmitter::HandleDie() {
    // Update switches the component off on a living human, so it is woken for every kind of death;
    // otherwise a body killed by other damage while burning would go unnoticed.
    SetEnabled(true);
    const int type = health->DeathDamageType();
    if (LeavesSkeleton(type)) StartEmitProccess(type);
}

void SkeletonEmitter::StartEmitProccess(bool isAcid) {
    StartEmitProccess(isAcid ? DamageTypes::Acid : DamageTypes::Burn);
}

void SkeletonEmitter::StartEmitProccess(int damageType) {
    // Started before the checks, so a missing fire costs only the flames and the skeleton still
    // comes a second later.
    emitTimer.Run(EmitDelay);
    if (!mapping || !smartPooler) {
        Engine::Debug::LogError("SkeletonEmitter '{0}' has no skeleton mapping or effect pool.", GameObject().Name());
        return;
    }
    const auto& firePrefab =
        damageType == DamageTypes::Acid ? mapping->greenSkeletonFirePrefab : mapping->skeletonFirePrefab;
    if (!firePrefab) {
        Engine::Debug::LogError("SkeletonEmitter '{0}' has no skeleton fire for damage type {1}.",
                                GameObject().Name(), damageType);
        return;
    }
    auto* effect = smartPooler->Pop(*firePrefab, Transform().Position(), Transform().Rotation());
    if (!effect) return;
    AttachAtOrigin(effect->Transform(), fireParent ? fireParent.Get() : &Transform());
    // Remembered so that Emit can move the flames from the body to the skeleton.
    fire = &effect->Transform();
}

void SkeletonEmitter::Update() {
    if (!emitTimer.Running()) {
        if (!health || !health->Dead()) {
            SetEnabled(false);
            return;
        }
        if (fireManager && fireManager->IsBurning()) StartEmitProccess(fireManager->IsBurningByAcid());
    }
    if (emitTimer.Done()) {
        // Stopped before Emit, so that one run of the timer yields one skeleton.
        emitTimer.Stop();
        Emit();
    }
}

void SkeletonEmitter::Emit() {
    if (!mapping || !smartPooler) return;
    std::shared_ptr<Engine::Template> prefab;
    switch (health->DeathDamageType()) {
        case DamageTypes::Burn: prefab = mapping->burnedSkeletonPrefab; break;
        case DamageTypes::Acid: prefab = mapping->greenSkeletonPrefab; break;
        case DamageTypes::Electricity: prefab = mapping->electrifiedSkeletonPrefab; break;
        // Laser deaths end here, and so do deaths by other damage while burning: the skeleton
        // follows the killing damage, even though the fire followed the burn.
        default: prefab = mapping->skeletonPrefab; break;
    }
    if (!prefab) {
        Engine::Debug::LogError("SkeletonEmitter '{0}' has no skeleton for damage type {1}.", GameObject().Name(),
                                health->DeathDamageType());
        return;
    }
    auto* skeleton = smartPooler->Pop(*prefab, Transform().Position(), Transform().Rotation());
    if (!skeleton) return;
    // The pose and the fire must be taken over before the human goes back to its pool at the end,
    // while the body still lies as it died and before its flames leave with it.
    PoseBones(*skeleton);
    auto* skeletonPart = skeleton->GetComponent<Skeleton>();
    if (fire && skeletonPart && skeletonPart->FireParent()) AttachAtOrigin(*fire, skeletonPart->FireParent());
    // The player is no pooled human: its body is left to the game's death handling.
    if (GameObject().Tag() == Tags::Player) return;
    if (!enemyPooler) {
        Engine::Debug::LogError("SkeletonEmitter '{0}' finds no human pool to go back to.", GameObject().Name());
        return;
    }
    enemyPooler->Push(resetor.Get());
}

// Copies world positions and rotations, so the two hierarchies need not match. Items should list a
// parent bone before its children, as moving a parent carries the children along. An empty list is
// no error and leaves the skeleton in its own pose.
void SkeletonEmitter::PoseBones(Engine::GameObject& skeleton) const {
    if (mapping->items.empty()) return;
    auto* skeletonAnimator = skeleton.GetComponentInChildren<Engine::Animator>(true);
    if (!animator || !skeletonAnimator) {
        Engine::Debug::LogError("Skeleton '{0}' cannot take the pose of '{1}': an animator is missing.",
                                skeleton.Name(), GameObject().Name());
        return;
    }
    for (const SkeletonMappingItem& item : mapping->items) {
        Engine::Transform* from = animator->GetBoneTransform(item.bone);
        Engine::Transform* to = skeletonAnimator->GetBoneTransform(item.bone);
        if (!from || !to) continue;
        to->SetPosition(from->Position());
        // Multiplied on the right, the difference turns about the bone's own axes; an identity
        // difference copies the rotation unchanged.
        to->SetRotation(from->Rotation() * item.difference);
        auto* fromBody = from->GameObject().GetComponent<Engine::Rigidbody>();
        auto* toBody = to->GameObject().GetComponent<Engine::Rigidbody>();
        // Hands over the motion too, so a body still falling goes on falling as a skeleton.
        if (fromBody && toBody) toBody->SetVelocity(fromBody->Velocity());
    }
}

// The death callback stays registered, so a reused human can leave a skeleton again.
void SkeletonEmitter::ResetStates() {
    emitTimer.Stop();
    fire = nullptr;
}

}  // namespace App::Combat

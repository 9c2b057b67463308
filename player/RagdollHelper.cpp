/*
 * Moves a body through three states: animated, ragdolled, then blendToAnim and back to animated.
 * SetRagdolled makes the first two changes, swapping physics between the main body and the tagged
 * bone parts, and records the fallen pose on the way up. LateUpdate then moves the root to where
 * the body lies and fades from the recorded pose into the animation, while Update reports when the
 * stand-up is over. Hits and explosions push the hips, and a hit on a living body is stored in dmg
 * until a later SetKinematic finds it dead.
 */
#include "player/RagdollHelper.h"

#include <algorithm>

#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/RigidbodyHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Player {

namespace {
Engine::Transform* Bone(const Engine::Animator* animator, Engine::HumanBodyBones bone) {
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}
}  // namespace

void RagdollHelper::OnCreate() {
    Dead = GetComponent<Health>();
    animatorHandler = CustomKestruneExtensions::GetComponentSafe<Definition::PlayerAnimatorHandler>(*this);
    rigidbodyHelper = CustomKestruneExtensions::GetComponentSafe<RigidbodyHelper>(*this);
    animator = GetComponent<Engine::Animator>();
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _collider = GetComponent<Engine::Collider>();
    // Looked up through the animator, so it must follow that assignment. Without an animator it
    // stays null, and the methods that use the pelvis test for that.
    pelvis = Bone(animator.Get(), Engine::HumanBodyBones::Hips);
    for (Engine::Transform* t : GetComponentsInChildren<Engine::Transform>()) {
        // Only tagged bones become parts. A tagged bone may lack a collider or rigidbody, hence
        // the null tests wherever parts are used.
        if (!t->GameObject().CompareTag(Tags::RagdollPart)) continue;
        bodyParts.push_back(BodyPart{t, t->GetComponent<Engine::Collider>(), t->GetComponent<Engine::Rigidbody>()});
    }
}

void RagdollHelper::OnEnable() {
    if (!pelvis) return;
    if (auto* hips = pelvis->GetComponent<Engine::Rigidbody>()) {
        hips->SetIsKinematic(true);
        hips->SetMass(AnimatedHipsMass);
    }
    if (auto* box = pelvis->GetComponent<Engine::BoxCollider>()) box->SetIsTrigger(true);
}

// Passes false for the second argument, so the main rigidbody and collider keep their setup.
void RagdollHelper::Start() { SetKinematic(true, false); }

// The flag covers a stand-up clip that outlasts the blend: with a 0.5 s blend and a 2 s clip, the
// state is animated again after 0.5 s but this stays true until the clip ends.
bool RagdollHelper::Ragdolled() const { return state != RagdollState::animated || standUpStarted; }

bool RagdollHelper::StandingUp() const {
    return state == RagdollState::blendToAnim ||
           (animatorHandler &&
            (animatorHandler->StandUpFromBackState().Running() || animatorHandler->StandUpFromBellyState().Running()));
}

// k sets the bone parts, and c says whether the main body takes the opposite setup. Parts that are
// physical get their colliders while the main collider goes off, so the two sets do not collide
// with each other.
void RagdollHelper::SetKinematic(bool k, bool c) {
    for (auto& part : bodyParts) {
        if (part.rigidbody) part.rigidbody->SetIsKinematic(k);
        if (part.collider) part.collider->SetEnabled(!k);
    }
    if (pelvis) {
        if (auto* box = pelvis->GetComponent<Engine::BoxCollider>()) {
            box->SetIsTrigger(k);
            // Must follow the loop, which disables this collider if the pelvis is a tagged part;
            // in the animated state it stays on as a trigger.
            box->SetEnabled(true);
        }
        if (auto* hips = pelvis->GetComponent<Engine::Rigidbody>()) hips->SetMass(AnimatedHipsMass);
        // Delivers a stored hit if the body has died since. It comes after the loop because the
        // hips must be physical to take an impulse; with dmg at 0 it does nothing.
        AddForceBody(dmg);
    }
    if (c) {
        if (rigidbodyHelper) rigidbodyHelper->SetKinematic(!k, this);
        if (_collider) _collider->SetEnabled(k);
    }
}

void RagdollHelper::SetRagdolled(bool value) {
    // Each direction is accepted from one state only. A call during blendToAnim changes nothing,
    // though the event below is still raised.
    if (value && state == RagdollState::animated) {
        SetKinematic(false, true);
        if (animator) {
            animator->SetCullingMode(Engine::AnimatorCullingMode::AlwaysAnimate);
            animator->SetEnabled(false);
        }
        state = RagdollState::ragdolled;
    } else if (!value && state == RagdollState::ragdolled) {
        SetKinematic(true, true);
        ragdollingEndTime = Engine::Time::GameTime();
        fixPositionsAfterRagdoll = true;
        if (animator) animator->SetEnabled(true);
        state = RagdollState::blendToAnim;
        // The fallen pose has to be stored now, before the animator moves the bones again, because
        // LateUpdate fades out from it.
        for (auto& part : bodyParts) {
            if (!part.transform) continue;
            part.storedPosition = part.transform->Position();
            part.storedRotation = part.transform->Rotation();
        }
        Engine::Transform* leftToes = Bone(animator.Get(), Engine::HumanBodyBones::LeftToes);
        Engine::Transform* rightToes = Bone(animator.Get(), Engine::HumanBodyBones::RightToes);
        Engine::Transform* head = Bone(animator.Get(), Engine::HumanBodyBones::Head);
        if (leftToes && rightToes) ragdolledFeetPosition = (leftToes->Position() + rightToes->Position()) * 0.5f;
        if (head) ragdolledHeadPosition = head->Position();
        if (pelvis) ragdolledHipPosition = pelvis->Position();

        // The sign of test.y picks the clip. With the Up setting and the pelvis up axis at (0, -1,
        // 0), y is -1 and the back clip runs. Without a pelvis the default gives the belly clip.
        glm::vec3 test{0.0f, 1.0f, 0.0f};
        if (pelvis) {
            switch (hipsForwardDirection) {
                case HipsForwardDirection::Forward: test = -pelvis->Forward(); break;
                case HipsForwardDirection::Down: test = -pelvis->Up(); break;
                case HipsForwardDirection::Up: test = pelvis->Up(); break;
            }
        }
        if (animatorHandler) {
            if (test.y >= 0.0f)
                animatorHandler->StandUpFromBellyState().RunPrompt();
            else
                animatorHandler->StandUpFromBackState().RunPrompt();
        }
        standUpStarted = true;
    }
    OnRaggdolled.Raise(value);
}

void RagdollHelper::Update() {
    // StandingUp is true during the blend as well as the clips, so the end is reported only when
    // both are over.
    if (standUpStarted && !StandingUp()) {
        standUpStarted = false;
        OnStandUpDone.Raise();
    }
}

void RagdollHelper::FixRootAfterRagdoll() {
    Engine::Transform& root = Transform();
    // Shifts the root by the gap between the fallen and the animated pelvis, so the body does not
    // jump. With the root at x 4, the animated pelvis at 4.2 and the fallen one at 6.2, the root
    // goes to 6.
    glm::vec3 position = root.Position() + (ragdolledHipPosition - (pelvis ? pelvis->Position() : ragdolledHipPosition));
    // The highest ground under the fallen hips that is not part of this body. The ray starts at the fallen
    // hips, which lie above the ground (the new root point lies about a standing hip height lower and may be
    // under it); with no hit the root keeps the hips' height, so a body over ground below 0 or over nothing
    // is not moved to height 0.
    const glm::vec3 origin(position.x, ragdolledHipPosition.y, position.z);
    bool found = false;
    float height = ragdolledHipPosition.y;
    for (const auto& hit : Engine::Physics::RaycastAll(origin, glm::vec3(0.0f, -1.0f, 0.0f))) {
        if (hit.Transform() && hit.Transform()->IsChildOf(root)) continue;
        // The first hit replaces the starting hip height even though it is lower; only later hits
        // are compared. Hits at 0.0 and 0.2 under hips at 1.0 give 0.2.
        height = found ? std::max(height, hit.point.y) : hit.point.y;
        found = true;
    }
    position.y = height;
    root.SetPosition(position);
    if (_rigidbody) _rigidbody->SetVelocity(glm::vec3(0.0f));

    glm::vec3 direction = ragdolledHeadPosition - ragdolledFeetPosition;
    // Normalizing a zero-length vector would give NaN, so the heading is kept when head and feet
    // coincide.
    if (glm::length(direction) > 1e-5f) {
        direction = glm::normalize(direction);
        bool fromBack = animatorHandler && animatorHandler->StandUpFromBackState().Running();
        // Someone lying on their back gets up facing their feet, someone on their belly facing
        // their head. The next line keeps only the yaw so that the root stands upright.
        root.SetForward(fromBack ? -direction : direction);
        root.SetEulerAngles({0.0f, root.EulerAngles().y, 0.0f});
    }
}

void RagdollHelper::LateUpdate() {
    if (state != RagdollState::blendToAnim) return;
    if (fixPositionsAfterRagdoll) {
        // Done once per stand-up and before the bones are blended, since it compares the animated
        // pelvis with the fallen one.
        fixPositionsAfterRagdoll = false;
        FixRootAfterRagdoll();
    }
    // The weight of the fallen pose, from 1 down to 0: with a blend time of 0.5 s it is 0.8 after
    // 0.1 s and 0 from 0.5 s on.
    const float amount = std::clamp(
        1.0f - (Engine::Time::GameTime() - ragdollingEndTime) / ragdollToHalvoreBlendTime, 0.0f, 1.0f);
    for (auto& part : bodyParts) {
        if (!part.transform) continue;
        // Only the pelvis is blended in position; the other bones follow their parents and need
        // just their rotation.
        if (part.transform.Get() == pelvis.Get())
            part.transform->SetPosition(Engine::Mathf::Lerp(part.transform->Position(), part.storedPosition, amount));
        part.transform->SetRotation(Engine::Mathf::Slerp(part.transform->Rotation(), part.storedRotation, amount));
    }
    // The exact comparison works because clamp returns its lower bound 0.0f itself.
    if (amount == 0.0f) {
        state = RagdollState::animated;
        if (animator) animator->SetCullingMode(Engine::AnimatorCullingMode::CullUpdateTransforms);
    }
}

void RagdollHelper::SetRagdollVelocity(const glm::vec3& velocity) {
    for (auto& part : bodyParts)
        if (part.rigidbody) part.rigidbody->SetVelocity(velocity);
}

// Callers must have checked pelvis, which is dereferenced here untested.
void RagdollHelper::MakeHipsPhysical() {
    if (auto* hips = pelvis->GetComponent<Engine::Rigidbody>()) {
        hips->SetIsKinematic(false);
        hips->SetMass(PhysicalHipsMass);
    }
    if (auto* box = pelvis->GetComponent<Engine::BoxCollider>()) {
        box->SetIsTrigger(false);
        box->SetEnabled(true);
    }
}

glm::vec3 RagdollHelper::CameraForward() const {
    auto* camera = Engine::FindWithTag("MainCamera");
    return camera ? camera->Transform().Forward() : Transform().Forward();
}

void RagdollHelper::AddForceBody(float damage) {
    // Stored before the tests so that a hit on a living body is remembered. A later hit replaces
    // it instead of adding to it.
    dmg = damage;
    if (!pelvis || !Dead || !Dead->Dead() || dmg <= 0.0f) return;
    MakeHipsPhysical();
    glm::vec3 direction = CameraForward();
    // The player is pushed against the camera's view, other bodies along it.
    if (GameObject().CompareTag(Tags::Player)) direction = -direction;
    if (auto* hips = pelvis->GetComponent<Engine::Rigidbody>())
        hips->AddForce(direction * damage * 15.0f, Engine::ForceMode::Impulse);
    // Cleared once used, or every later SetKinematic would push the body again.
    dmg = 0.0f;
}

void RagdollHelper::AddForceBodyLife(float damage) {
    if (!pelvis) return;
    MakeHipsPhysical();
    // The fall comes before the forces, so the other parts are already physical when the hips are
    // pushed.
    SetRagdolled(true);
    if (auto* hips = pelvis->GetComponent<Engine::Rigidbody>()) {
        hips->AddForce(CameraForward() * damage * 5.0f, Engine::ForceMode::Impulse);
        hips->AddExplosionForce(500.0f, Transform().Position(), 10.0f, 3.0f, Engine::ForceMode::Impulse);
    }
}

void RagdollHelper::Explosion(const glm::vec3& explosionPos) {
    if (!pelvis || !Dead || !Dead->Dead()) return;
    MakeHipsPhysical();
    if (auto* hips = pelvis->GetComponent<Engine::Rigidbody>())
        hips->AddExplosionForce(200.0f, explosionPos, 10.0f, 3.0f, Engine::ForceMode::Impulse);
}

// Writes the state directly instead of going through SetRagdolled, so neither event is raised and
// no stand-up clip runs.
void RagdollHelper::ResetStates() {
    state = RagdollState::animated;
    ragdollingEndTime = -100.0f;
    fixPositionsAfterRagdoll = false;
    standUpStarted = false;
    SetKinematic(true, true);
}

}  // namespace App::Player

/*
 * Drives wall climbing from the physics step. Control reads the rays into one wall normal, which
 * starts or cancels the delayed ending, turns the body and sustains the hold; velocity and a push
 * into the wall then move it. Timers bridge short gaps in what the rays feel, and a zero normal
 * means that nothing is felt or remembered. Endings within Control go through Stop, which restores
 * gravity and lets Exit choose the animation, the collider growth and the final rotation.
 */
#include "player/ClimbController.h"

#include <glm/geometric.hpp>

#include "foundation/animation/AnimatorMachine.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterControl.h"
#include "player/CharacterRotator.h"
#include "player/ClimbRaycasts.h"
#include "player/RopeController.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Player {

namespace {
const glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

float AngleFromUp(const glm::vec3& v) { return Engine::Mathf::Angle(WorldUp, v); }
}  // namespace

void ClimbController::OnCreate() {
    using Safe = CustomKestruneExtensions;
    const Engine::GameObject& go = GameObject();
    animatorHandler = Safe::GetComponentSafe<Definition::PlayerAnimatorHandler>(go);
    characterControl = Safe::GetComponentSafe<CharacterControl>(go);
    characterRotator = Safe::GetComponentSafe<CharacterRotator>(go);
    _rigidbody = Safe::GetComponentSafe<Engine::Rigidbody>(go);
    ropeController = go.GetComponent<RopeController>();
    raycasts = go.GetComponentInChildren<Climbing::ClimbRaycasts>(true);
    // The height found here becomes the one that Grow returns to, so the capsule must have its
    // full height when this runs.
    auto* capsule = go.GetComponent<Engine::CapsuleCollider>();
    climbColliderResizer = Climbing::ClimbColliderResizer(capsule, capsule ? capsule->Height() : 0.0f,
                                                          Climbing::ClimbColliderResizer::ShrinkedHeight);
}

// The climb keeps no flag of its own: the animator's is the record, and without an animator no
// climb runs.
bool ClimbController::Running() const { return animatorHandler && animatorHandler->Climb(); }

void ClimbController::Run() {
    if (notClimb || !animatorHandler) return;
    // Clears what the previous climb felt, so that an old floor normal cannot choose the stand-up
    // exit for this one.
    lastKnownFrontNormal = glm::vec3(0.0f);
    climbColliderResizer.Shrink(colliderShrinkSpeed);
    animatorHandler->SetClimb(true);
    if (_rigidbody) {
        _rigidbody->SetUseGravity(false);
        _rigidbody->SetVelocity(glm::vec3(0.0f));
    }
    lastInput = glm::vec2(0.0f);
}

void ClimbController::RunForced(const Engine::RaycastHit&) {
    if (notClimb) return;
    forcedRunTimer.Run(ForcedRunDuration);
    Run();
}

void ClimbController::FastStop() {
    if (!Running()) return;
    // Set only when a climb runs, because Stop is what passes the flag on and clears it; set
    // earlier, it would leak into the next climb.
    fastStop = true;
    Stop();
}

bool ClimbController::HittingWall() {
    if (!raycasts) return false;
    // Both rays are asked before the results are joined, so a hit at the top does not keep the
    // bottom ray from being recast.
    const bool top = raycasts->topRaycast.HitClimbable();
    const bool bottom = raycasts->bottomRaycast.HitClimbable();
    return top || bottom;
}

void ClimbController::MarkWall(const Engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->Layer() == Layers::Climbable) wallTrigger.MarkTrigger(collision.collider);
}

void ClimbController::MarkNotClimb(const Engine::Collider& other, bool inside) {
    // Leaving one of two overlapping volumes clears the flag, but the next OnTriggerStay from the
    // other sets it again.
    if (other.GameObject().CompareTag(Tags::NotClimb)) notClimb = inside;
}

void ClimbController::Control(float horizontalAxis, float verticalAxis) {
    const float deltaTime = Engine::Time::FixedDeltaTime();
    wallTrigger.FixedUpdate();
    climbColliderResizer.Step(deltaTime);
    // Stop returns at once when no climb runs, so this branch may repeat on each step spent inside
    // the volume.
    if (notClimb) {
        Stop();
        return;
    }
    if (!Running() || !raycasts || !_rigidbody) return;
    if (standUpTimer.Done()) {
        standUpTimer.Stop();
        Stop();
        return;
    }
    const glm::vec2 input{horizontalAxis, verticalAxis};
    // A centred stick leaves lastInput as it was, so the body keeps its roll when the player lets
    // go instead of swinging upright.
    if (horizontalAxis != 0.0f || verticalAxis != 0.0f) {
        lastInput = input;
        recentInputTimer.Run(RecentInputDuration);
    }
    // Until the animator has entered the climb the body is still the walking one.
    if (!animatorHandler->ClimbMachine().RunningNowOrNext()) return;

    RefreshFrontNormal();
    const float inputMagnitude = glm::length(input);
    // The threshold concerns the animation alone: a stick at 0.05 still moves the body at a
    // twentieth of moveSpeed, without the move animation.
    animatorHandler->SetClimbMove(inputMagnitude > MoveInput);

    // Read before the turning and lost-wall checks, since finding a wall here restarts the cache
    // timer they both consult.
    const glm::vec3 normal = WallNormal();
    RunStandUpTimer(normal);

    // While the rope is fixing the rotation, the climb neither turns nor moves the body; the
    // lost-wall check below still applies.
    if (!(ropeController && ropeController->FixingRotation())) {
        Climbing::ClimbRaycast& head = raycasts->headRaycast;
        // A surface at the head that cannot be climbed ends the climb. Exit asks the same ray
        // again and flips the body off, unless there is a top to stand on.
        if (head.Hit() && !head.HitClimbable()) {
            Stop();
            return;
        }
        // With a surface at the head, as under an overhang, the body turns about the back pivot;
        // with none, as at a top edge, about the front one.
        if (cacheNormalTimer.InProgress())
            TurnTo(normal, head.Hit() ? backRotationPoint.Get() : frontRotationPoint.Get());
        const Engine::Transform& body = Transform();
        // TurnTo has already rolled the body by the stick's angle, so only the stick's length
        // enters here. This must follow the turn to use the new up axis.
        _rigidbody->SetVelocity(body.Up() * moveSpeed * inputMagnitude);
        // A body resting against the wall gets no push; one that has lost contact, had recent
        // input or was forced on is pressed inward.
        if (!wallTrigger.IsTriggered() || recentInputTimer.InProgress() || forcedRunTimer.InProgress())
            _rigidbody->AddForce(body.Forward() * forwardForce);
    }
    // The wall is lost only once no climbable surface has been felt for a while: an edge is passed by
    // turning about it on the cached normal.
    if (forcedRunTimer.InProgress() || HittingWall() || cacheNormalTimer.GetProgress() <= LostWallProgress) return;
    // Reached past 0.7 of the 0.5 second cache time, about 0.35 seconds after a wall normal was
    // last stored. A head or edge ray that still finds a wall keeps renewing that time.
    Stop();
}

// The most floor-like of what the chest and the hip rays touch: it decides whether the climb ends standing up.
void ClimbController::RefreshFrontNormal() {
    Climbing::ClimbRaycast& top = raycasts->topRaycast;
    Climbing::ClimbRaycast& bottom = raycasts->bottomRaycast;
    // Surfaces of any layer in the mask count here, climbable or not. If neither ray hits, the
    // last normal stays for StandUpExit to use.
    const bool topHit = top.Hit();
    const bool bottomHit = bottom.Hit();
    if (topHit && bottomHit) {
        const glm::vec3 topNormal = top.GetRaycastHit().normal;
        const glm::vec3 bottomNormal = bottom.GetRaycastHit().normal;
        // Of two normals 90 and 20 degrees from up, the one at 20 is kept.
        lastKnownFrontNormal = AngleFromUp(topNormal) < AngleFromUp(bottomNormal) ? topNormal : bottomNormal;
    } else if (topHit) {
        lastKnownFrontNormal = top.GetRaycastHit().normal;
    } else if (bottomHit) {
        lastKnownFrontNormal = bottom.GetRaycastHit().normal;
    }
}

glm::vec3 ClimbController::TiltedCachedNormal(const glm::vec3& around) const {
    // For a level cached normal the lean is about 2.9 degrees: enough to give TurnTo a heading,
    // yet below FloorAngle, so the surface still counts as floor.
    return cacheNormalTimer.InProgress() ? cachedNormal * NormalTilt + around : glm::vec3(0.0f);
}

// The surface the body should face, from the rays that touch something climbable, the head first.
glm::vec3 ClimbController::WallNormal() {
    Climbing::ClimbRaycast& head = raycasts->headRaycast;
    Climbing::ClimbRaycast& top = raycasts->topRaycast;
    Climbing::ClimbRaycast& bottom = raycasts->bottomRaycast;
    Climbing::ClimbRaycast& edge = raycasts->topEdgeRaycast;
    const bool h = head.HitClimbable(), t = top.HitClimbable(), b = bottom.HitClimbable(), e = edge.HitClimbable();
    glm::vec3 normal;
    // The edge ray matters only when head and chest find nothing. At a top edge, a hip normal of
    // (0, 0, -1) and a roof normal of (0, 1, 0) mix to (0, 0.5, -0.5), 45 degrees from up, which
    // tips the body over the edge.
    if (h)
        normal = head.GetRaycastHit().normal;
    else if (t && b)
        normal = glm::mix(top.GetRaycastHit().normal, bottom.GetRaycastHit().normal, 0.5f);
    else if (t)
        normal = top.GetRaycastHit().normal;
    else if (b && e)
        normal = glm::mix(edge.GetRaycastHit().normal, bottom.GetRaycastHit().normal, 0.5f);
    else if (b)
        normal = bottom.GetRaycastHit().normal;
    else if (e)
        normal = edge.GetRaycastHit().normal;
    else
        return cacheNormalTimer.InProgress() ? cachedNormal : glm::vec3(0.0f);

    // A surface straight up or down gives no direction to face along it: lean it a little the way the
    // wall went, while that is still remembered.
    const float fromUp = AngleFromUp(normal);
    if (fromUp < VerticalNormalAngle) return TiltedCachedNormal(WorldUp);
    if (fromUp > 180.0f - VerticalNormalAngle) return TiltedCachedNormal(-WorldUp);
    // Flat surfaces have returned above, so they neither replace the wall's direction nor prolong
    // the time it is remembered.
    cachedNormal = normal;
    cacheNormalTimer.Run(CacheNormalDuration);
    return normal;
}

// On a floor, under a ceiling or with nothing ahead the climb ends after a short delay, cancelled when a
// wall comes back first.
void ClimbController::RunStandUpTimer(const glm::vec3& normal) {
    // A zero normal has no angle, so it is tested first and then takes the floor's delay.
    const bool nothing = glm::length(normal) == 0.0f;
    const float fromUp = nothing ? 0.0f : AngleFromUp(normal);
    if (nothing || fromUp < FloorAngle || fromUp > CeilingAngle) {
        // Started only when idle; restarting it on each step would keep the delay from ever
        // running out.
        if (!standUpTimer.Running()) standUpTimer.Run(fromUp > CeilingAngle ? CeilingStandUpDelay : FloorStandUpDelay);
    } else if (standUpTimer.Running()) {
        standUpTimer.Stop();
    }
}

// Faces the surface with the body's up along the stick, turning at most rotationSpeed about the pivot.
void ClimbController::TurnTo(const glm::vec3& normal, Engine::Transform* pivot) {
    if (glm::length(normal) == 0.0f) return;
    Engine::Transform& body = Transform();
    const glm::vec3 forward = -glm::normalize(normal);
    // LookRotation needs an up that is not parallel to forward, so near the vertical the body's
    // own up stands in for the world's.
    const bool facingUpOrDown = std::abs(glm::dot(forward, WorldUp)) > 0.999f;
    glm::quat target = Engine::Mathf::LookRotation(forward, facingUpOrDown ? body.Up() : WorldUp);
    if (lastInput != glm::vec2(0.0f)) {
        // The angle is unsigned, so the horizontal axis supplies the sign: a stick at (1, 0) gives
        // 90, at (-1, 0) gives -90.
        const float roll = Engine::Mathf::Angle(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(lastInput, 0.0f));
        // Multiplying on the right rolls about the target's own forward axis, which keeps the body
        // facing the surface.
        target = target * Engine::Mathf::AngleAxis(lastInput.x > 0.0f ? roll : -roll, {0.0f, 0.0f, 1.0f});
    }
    RotateAboutPivot(body, pivot, target, rotationSpeed * Engine::Time::FixedDeltaTime());
}

void ClimbController::Stop() {
    if (!Running()) return;
    standUpTimer.Stop();
    animatorHandler->SetClimb(false);
    animatorHandler->SetClimbMove(false);
    animatorHandler->SetFastClimbExit(fastStop);
    if (_rigidbody) _rigidbody->SetUseGravity(true);
    forcedRunTimer.Stop();
    fastStop = false;
    // Exit uses the animator unchecked, which the Running test above allows.
    Exit();
}

bool ClimbController::StandUpExit() {
    // A zero normal means that nothing was felt and must not pass for a floor.
    const auto upright = [](const glm::vec3& normal) { return glm::length(normal) > 0.0f && AngleFromUp(normal) < StandUpAngle; };
    if (!raycasts) return upright(lastKnownFrontNormal);
    Climbing::ClimbRaycast& top = raycasts->topRaycast;
    Climbing::ClimbRaycast& bottom = raycasts->bottomRaycast;
    if (top.Hit() && upright(top.GetRaycastHit().normal)) return true;
    if (bottom.Hit() && upright(bottom.GetRaycastHit().normal)) return true;
    // The floor may have slipped out of both rays by the time the climb ends, so the remembered
    // normal has the last word.
    return upright(lastKnownFrontNormal);
}

float ClimbController::UprightYaw() const {
    const Engine::Transform& body = Transform();
    const float yaw = Engine::Mathf::EulerAngles(body.Rotation()).y;
    // With the body's up pointing below the horizon half a turn is added: a yaw of 30 becomes 210.
    return body.Up().y < 0.0f ? yaw + 180.0f : yaw;
}

// Standing up on a top, letting go of a wall, or flipping off an overhang that cannot be climbed.
void ClimbController::Exit() {
    const glm::quat upright = Engine::Mathf::Euler(0.0f, UprightYaw(), 0.0f);
    // Standing up is judged first, so a floor wins even when the head meets something that cannot
    // be climbed.
    if (StandUpExit()) {
        climbColliderResizer.Grow(colliderStandUpSpeed);
        animatorHandler->SetClimbExitBlend(0.0f);
        if (characterRotator) characterRotator->StandUp(upright, standUpRotationPoint.Get());
        return;
    }
    Climbing::ClimbRaycast* head = raycasts ? &raycasts->headRaycast : nullptr;
    // A missing ray set, a clear head ray or a climbable surface there all mean simply letting go;
    // what remains is the flip.
    if (!head || !head->Hit() || head->HitClimbable()) {
        climbColliderResizer.Grow(colliderCommonGrowSpeed);
        animatorHandler->SetClimbExitBlend(1.0f);
        if (characterRotator) characterRotator->CommonRotate(upright, bodyCenter.Get());
        return;
    }
    climbColliderResizer.Grow(colliderFlipGrowSpeed);
    animatorHandler->SetClimbExitBlend(2.0f);
    if (characterRotator) characterRotator->Flip(bodyCenter.Get());
}

}  // namespace App::Player

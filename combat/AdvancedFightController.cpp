/*
 * Runs a character's close combat: it keeps a target, picks a move, plays it through the movement
 * handler and deals damage when the animation calls back. Control is the regular entry while fight
 * mode runs; it breaks off a move when the character is struck, steps the current one, turns
 * toward the target and, on attack with nothing playing, calls StartMove. That tries a paired grab
 * first and a random move second. A grab is posed on the simulator's hidden pair, and LateUpdate
 * copies the hidden attacker onto the character during kinematic animations. Target search, grabs
 * and the idle timers serve only a controller with isPlayer set.
 */
#include "combat/AdvancedFightController.h"

#include <algorithm>

#include "combat/HitHandler.h"
#include "combat/fight/AnimationSimulator.h"
#include "combat/fight/FightMovementDefinitions.h"
#include "combat/fight/FightMovementHandler.h"
#include "combat/fight/FightSoundsScriptableObject.h"
#include "combat/magic/MagicShield.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/physics/AttackZone.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/CharacterControl.h"
#include "player/RagdollHelper.h"
#include "player/RigidbodyHelper.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App {

using Extensions = CustomKestruneExtensions;
using Combat::FightMovementDefinition;

namespace {
const int continueFightComboHash = Engine::Animator::StringToHash("ContinueFightCombo");

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// An index of -1 means no forced grab, and a forced one counts in debug builds only, so a value
// left in the settings does nothing elsewhere.
bool DebugIndexHonoured(int debugIndex) { return Engine::Debug::isDebugBuild && debugIndex != -1; }
}  // namespace

AdvancedFightController::AdvancedFightController() {
    // The strings are the keys by which these methods are looked up, so they must keep matching
    // the names their callers use.
    Methods().Add("OnSwing", &AdvancedFightController::OnSwing);
    Methods().Add("OnStrike", &AdvancedFightController::OnStrike);
    Methods().Add("OnEffectStart", &AdvancedFightController::OnEffectStart);
    Methods().Add("OnSoundStart", &AdvancedFightController::OnSoundStart);
}

// Authored settings are copied; the run-time state is rebuilt when the copy is created.
AdvancedFightController::AdvancedFightController(const AdvancedFightController& other)
    : Behaviour(other),
      shouts(other.shouts),
      magicShieldNames(other.magicShieldNames),
      isPlayer(other.isPlayer),
      castRadius(other.castRadius),
      lostTargetDistance(other.lostTargetDistance),
      rotateTowardsTargetSpeed(other.rotateTowardsTargetSpeed),
      movementDefinitions(other.movementDefinitions),
      movementTids(other.movementTids),
      magicTids(other.magicTids),
      fightSounds(other.fightSounds),
      debugIndex(other.debugIndex) {}

AdvancedFightController::~AdvancedFightController() = default;

void AdvancedFightController::OnCreate() {
    audioSource = GetComponent<Engine::AudioSource>();
    animator = Extensions::GetComponentSafe<Engine::Animator>(*this);
    rigidbodyHelper = Extensions::GetComponentSafe<Player::RigidbodyHelper>(*this);
    animatorHandler = Extensions::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    ragdollHelper = Extensions::GetComponentSafe<Player::RagdollHelper>(*this);
    hitHandler = Extensions::GetComponentSafe<HitHandler>(*this);
    characterControl = Extensions::GetComponentSafe<Player::CharacterControl>(*this);
    attackZone = Extensions::GetComponentInChildrenSafe<AttackZone>(*this);
    animationSimulator = ServiceLocator::Get<Combat::AnimationSimulator>(false);
    movementHandler = std::make_unique<Combat::FightMovementHandler>(animator.Get(), GetComponentInChildren<Health>());
    animationChangeHandle = movementHandler->OnAnimationChange.Add(
        [this](Combat::AnimationDefinition* previous, Combat::AnimationDefinition* next) { OnAnimationChange(previous, next); });

    // The movement handler exists by now, so a controller without definitions can still run;
    // StartMove then finds nothing to choose and starts no move.
    if (!movementDefinitions) {
        Engine::Debug::LogError("The fight controller of '{0}' has no fight definitions.", GameObject().Name());
        return;
    }
    for (const auto& tid : movementTids)
        if (auto* move = Combat::FightMovementDefinitions::Find(movementDefinitions->definitions, tid))
            definitions.push_back(move);
    // Magic moves go behind all the normal ones and are counted, so that ChooseNormalMove can draw
    // each kind from one index range: with 5 normal and 2 magic moves, 0 to 4 and 5 to 6. A tid
    // without a definition is skipped in both loops.
    for (const auto& tid : magicTids)
        if (auto* move = Combat::FightMovementDefinitions::Find(movementDefinitions->definitions, tid)) {
            definitions.push_back(move);
            ++magicCount;
        }
}

void AdvancedFightController::OnDestroy() {
    // The listener captured this controller, so it must not stay registered after the controller
    // is gone.
    if (movementHandler) movementHandler->OnAnimationChange.Remove(animationChangeHandle);
}

void AdvancedFightController::Run() {
    if (running) return;
    running = true;
    // A new fight mode starts with fresh idle timers: the ones that ended the last one must not end this one.
    fastStopTimer.Stop();
    slowStopTimer.Stop();
    checkTargetTimer.Run(CheckTargetInterval);
    // The player gets a target at once instead of waiting out the first check interval.
    if (isPlayer) RefreshTarget();
}

void AdvancedFightController::Stop() {
    if (!running) return;
    running = false;
    // The victim is released before Clear, while the definition can still tell that this was a
    // paired move; otherwise it would play its half alone.
    if (movementHandler->Definition() && movementHandler->Definition()->useCustomHit && victimHitHandler)
        victimHitHandler->Interrupt();
    movementHandler->Clear();
    const bool down = ragdollHelper && ragdollHelper->Ragdolled();
    const bool hit = hitHandler && hitHandler->Running();
    // A character that is down or reacting to a hit keeps that animation; the grounded one would
    // cut into it.
    if (!down && !hit && animatorHandler) animatorHandler->GroundedState().RunCrossFixed(GroundedCrossFade);
}

bool AdvancedFightController::NeedStrafeWalk() const { return running && targetEnemy; }

bool AdvancedFightController::RunningCustomMovement() const {
    return running && movementHandler && movementHandler->Definition() && movementHandler->Definition()->useCustomHit;
}

void AdvancedFightController::UpdateStrafe(const glm::vec3& cameraForward, float horizontalAxis, float verticalAxis) {
    if (!animatorHandler) return;
    // The stick is turned from camera space to world space and then into the character's own.
    // Pushing forward with the camera facing +X and the character facing +Z gives a local x of 1
    // and z of 0, a pure sidestep.
    glm::vec3 stick = Engine::Mathf::LookRotation(cameraForward) * glm::vec3(horizontalAxis, 0.0f, verticalAxis);
    glm::vec3 local = Transform().InverseTransformDirection(stick);
    animatorHandler->StrafeX().BlendTo(local.x);
    animatorHandler->StrafeY().BlendTo(local.z);
}

void AdvancedFightController::Control(bool attackPressed, bool attackPressedDown, bool isMagic) {
    if (!running || !movementHandler) return;
    bool attack = attackPressed;
    if (isPlayer) {
        // A press is remembered for AttackBuffer, so a tap made shortly before a move ends still
        // starts the next one.
        if (attackPressedDown) attackButtonTimer.Run(AttackBuffer);
        attack = attackPressed || attackButtonTimer.InProgress();
    }
    if (animator) animator->SetBool(continueFightComboHash, attack);

    // Being struck breaks off the character's own move, and a victim held in a paired move is let
    // go with it.
    if (hitHandler && hitHandler->Running()) {
        if (movementHandler->Definition() && movementHandler->Definition()->useCustomHit && victimHitHandler)
            victimHitHandler->Interrupt();
        movementHandler->Clear();
    }
    // The move is stepped before MustExit is read further down, so that the exit test sees this
    // call's state.
    if (movementHandler->Definition()) movementHandler->UpdateStates();

    if (isPlayer) {
        // The overlap query runs once per interval rather than on every call; the other branch
        // restarts the timer if something stopped it.
        if (checkTargetTimer.Running() && checkTargetTimer.Done()) {
            checkTargetTimer.Run(CheckTargetInterval);
            RefreshTarget();
        } else if (!checkTargetTimer.Running()) {
            checkTargetTimer.Run(CheckTargetInterval);
        }
    }
    TurnTowardTarget();

    if (attack) {
        const bool hitRunning = hitHandler && hitHandler->Running();
        const bool grounded = characterControl && characterControl->Grounded();
        // A move starts only when none is playing and no hit reaction is holding the character,
        // unless that reaction may already be left. Normal moves also need ground underfoot, magic
        // does not. During a move, a held attack only reaches the animator flag set above.
        if (!(hitRunning && !hitHandler->MustExit()) && (grounded || isMagic) && !movementHandler->Definition()) {
            if (hitRunning) hitHandler->Clear();
            StartMove(isMagic);
            if (isPlayer) CheckIdleExit();
            // Leaving here keeps a move that has just begun from being tested for its exit in the
            // same call.
            return;
        }
    }
    if (movementHandler->Definition() && movementHandler->MustExit()) EndMoveGrounded();
    if (isPlayer) CheckIdleExit();
}

void AdvancedFightController::EndMoveGrounded() {
    movementHandler->Clear();
    if (animatorHandler) animatorHandler->GroundedState().RunCrossFixed(GroundedCrossFade);
}

void AdvancedFightController::TurnTowardTarget() {
    if (!targetEnemy) return;
    const Combat::AnimationDefinition* animation = movementHandler->AnimationDefinition();
    // During a kinematic animation LateUpdate takes the rotation from the hidden body, so a turn
    // made here would be overwritten.
    if (animation && animation->kinematic) return;
    // Turning is free between moves and damped during them: at a speed of 300 degrees per second
    // the character turns at 300, at 90 in an animation, and at 30 in one that prevents turning.
    const float factor = !animation ? 1.0f : animation->preventYRotation ? 0.1f : 0.3f;
    const bool physical = targetRagdollHelper && targetRagdollHelper->VeryRagdolled();
    // The limbs of a ragdolled target can lie away from its root, so the character faces its bone
    // when there is one.
    Engine::Transform* aim = physical && targetBone ? targetBone.Get() : targetEnemy.Get();
    const glm::vec3 toAim = Flat(aim->Position() - Transform().Position());
    // A target straight above or below leaves no horizontal direction to look along.
    if (glm::length(toAim) < 1e-5f) return;
    Transform().SetRotation(Engine::Mathf::RotateTowards(Transform().Rotation(), Engine::Mathf::LookRotation(toAim),
                                                         factor * rotateTowardsTargetSpeed * Engine::Time::DeltaTime()));
}

void AdvancedFightController::RefreshTarget() {
    const glm::vec3 position = Transform().Position();
    // The sphere is centred one metre above the origin and collects only colliders on the enemy
    // layer.
    auto colliders = Engine::Physics::OverlapSphere(position + glm::vec3(0.0f, 1.0f, 0.0f), castRadius, 1 << Layers::Enemy);
    float best = 0.0f;
    if (targetEnemy) {
        const float distance = glm::distance(position, (targetBone ? targetBone : targetEnemy)->Position());
        // The old target is dropped when dead or out of reach. Otherwise its distance becomes the
        // mark to beat, so the target changes only for a strictly nearer enemy: with the current
        // one at 4 m, another at 4 m is passed over and one at 3 m is taken.
        if ((targetHealth && targetHealth->Dead()) || distance >= lostTargetDistance) {
            targetEnemy = nullptr;
            targetBone = nullptr;
        } else {
            best = distance;
        }
    }
    bool took = false;
    for (Engine::Collider* collider : colliders) {
        WhoIsResult enemy = WhoIs::Resolve(*collider, WhoIs::Entities().Enemy());
        if (enemy.IsEmpty()) continue;
        Health* health = enemy.GameObject()->GetComponent<Health>();
        if (!health || health->Dead()) continue;
        const float distance = glm::distance(position, collider->Transform().Position());
        // With no target yet, best is not consulted and the first living enemy is taken whatever
        // its distance.
        if (targetEnemy && distance >= best) continue;
        targetEnemy = &collider->Transform();
        targetHealth = health;
        best = distance;
        took = true;
    }
    // The bone and ragdoll helper are looked up once, for the final choice, not for each candidate
    // the loop passed through.
    if (took) {
        targetBone = targetHealth->GetTargetBone();
        targetRagdollHelper = targetEnemy->GetComponent<Player::RagdollHelper>();
    }
}

bool AdvancedFightController::IsMagicMove(const FightMovementDefinition& move) const {
    return std::find(magicTids.begin(), magicTids.end(), move.tid) != magicTids.end();
}

FightMovementDefinition* AdvancedFightController::ChooseNormalMove(bool isMagic) {
    const int normal = NormalMoveCount();
    const int total = static_cast<int>(definitions.size());
    const int first = isMagic ? normal : 0;
    const int end = isMagic ? total : normal;
    // An empty range must stop here, before an index is drawn from it.
    if (first >= end) {
        Engine::Debug::LogError("'{0}' has no {1} fight move to choose.", GameObject().Name(), isMagic ? "magic" : "normal");
        return nullptr;
    }
    // The upper end is exclusive. If the draw repeats the last move, the index steps back by one,
    // wrapping from 0 to the end of the whole list, and so may land on the other kind.
    int index = Engine::Random::Range(first, end);
    if (definitions[static_cast<std::size_t>(index)] == movementHandler->LastDefinition())
        index = index == 0 ? total - 1 : index - 1;
    FightMovementDefinition* chosen = definitions[static_cast<std::size_t>(index)];
    // A step that crossed into the other kind is replaced by a new draw from the right range. With
    // 5 normal and 2 magic moves, a repeated 0 becomes 6, which is magic, so 0 to 4 is drawn
    // again. That draw may bring the last move back: repeats become rarer, not impossible.
    if (isMagic && !IsMagicMove(*chosen))
        chosen = definitions[static_cast<std::size_t>(Engine::Random::Range(normal, total))];
    else if (!isMagic && IsMagicMove(*chosen))
        chosen = definitions[static_cast<std::size_t>(Engine::Random::Range(0, normal))];
    return chosen;
}

FightMovementDefinition* AdvancedFightController::TryGrab(bool isMagic) {
    if (!isPlayer || !attackZone || !movementDefinitions || !animationSimulator) return nullptr;
    Health* target = attackZone->TargetHealth();
    if (!target) return nullptr;
    const bool forced = DebugIndexHonoured(debugIndex);
    // A target at 50 health or less is grabbed with a chance of 0.7, a healthier one with 0.3.
    // Magic has a chance of 0, so it grabs only when an index is forced.
    const float chance = isMagic ? 0.0f : target->GetCurrentHealthNumeric() <= 50.0f ? 0.7f : 0.3f;
    if (!(Engine::Random::Value() < chance || forced)) return nullptr;
    if (movementHandler->Definition() && movementHandler->Definition()->useCustomHit) return nullptr;
    if (!target->GameObject().CompareTag(Tags::Enemy)) return nullptr;
    auto* targetHitHandler = target->GetComponent<HitHandler>();
    auto* targetRagdoll = target->GetComponent<Player::RagdollHelper>();
    // A victim that is falling or about to fall cannot play its half of a paired animation.
    if ((targetHitHandler && targetHitHandler->WillRagdoll()) || (targetRagdoll && targetRagdoll->Ragdolled())) return nullptr;

    auto& grabs = movementDefinitions->grabDefinitions;
    const int count = static_cast<int>(grabs.size());
    if (count == 0) return nullptr;
    int index = forced ? debugIndex : Engine::Random::Range(0, count);
    // A repeated grab steps to its neighbour, from 0 to the last one; with a single grab it stays
    // the same. A forced index is taken as it is.
    if (!forced && &grabs[static_cast<std::size_t>(index)] == movementHandler->LastDefinition())
        index = index == 0 ? count - 1 : index - 1;
    // This catches a forced index outside the list, and the caller then picks an ordinary move.
    if (index < 0 || index >= count) return nullptr;
    FightMovementDefinition* grab = &grabs[static_cast<std::size_t>(index)];

    // Pose the hidden pair face to face, one metre apart, with the camera anchor between them.
    auto& attackerBody = animationSimulator->animator->Transform();
    auto& victimBody = animationSimulator->victimAnimator->Transform();
    victimBody.SetPosition(target->Transform().Position());
    glm::vec3 attackerPosition = Transform().Position();
    // The attacker is put at the victim's height, so that LookAt turns both bodies without tilting
    // them.
    attackerPosition.y = victimBody.Position().y;
    attackerBody.SetPosition(attackerPosition);
    attackerBody.LookAt(victimBody);
    victimBody.LookAt(attackerBody);
    // The victim is pulled in only after the facing is settled, since that was taken from where
    // the two really stand.
    victimBody.SetPosition(attackerBody.Position() + attackerBody.Forward());
    if (auto* anchor = animationSimulator->cameraAnchor.Get())
        anchor->SetPositionAndRotation(attackerBody.Position() + attackerBody.Forward() * 0.5f, attackerBody.Rotation());

    // The capsule is given in the anchor's space and turned with it. A collider without a
    // rigidbody, such as a wall, or a vehicle inside it cancels the grab; other loose bodies do
    // not.
    if (grab->testSpace && animationSimulator->cameraAnchor) {
        const auto& anchor = *animationSimulator->cameraAnchor;
        const auto& capsule = grab->testSpaceCapsule;
        for (Engine::Collider* c : Engine::Physics::OverlapCapsule(anchor.Position() + anchor.Rotation() * capsule.start,
                                                                   anchor.Position() + anchor.Rotation() * capsule.end,
                                                                   capsule.radius, Engine::LayerMask::Everything)) {
            const bool staticObject = c->AttachedRigidbody() == nullptr;
            if (staticObject || WhoIs::Compare(*c, WhoIs::Entities().Vehicle())) return nullptr;
        }
    }
    return grab;
}

void AdvancedFightController::StartMove(bool isMagic) {
    // The buffered press is used up here, so one tap does not start a second move.
    attackButtonTimer.Stop();
    FightMovementDefinition* chosen = TryGrab(isMagic);
    if (!chosen) chosen = ChooseNormalMove(isMagic);
    if (!chosen) return;
    if (chosen->useCustomHit && attackZone && attackZone->TargetHealth() && animationSimulator) {
        // Kept for the length of the move: OnStrike damages this victim and an interruption
        // releases its hit handler.
        victimHealth = attackZone->TargetHealth();
        victimHitHandler = victimHealth->GetComponent<HitHandler>();
        if (victimHitHandler) victimHitHandler->RunCustomMovement(chosen->customHitTid);
        const auto& attackerBody = animationSimulator->animator->Transform();
        const auto& victimBody = animationSimulator->victimAnimator->Transform();
        // Both characters jump to the places TryGrab gave the hidden pair, so that the two halves
        // of the animation meet.
        Transform().SetPositionAndRotation(attackerBody.Position(), attackerBody.Rotation());
        victimHealth->Transform().SetPositionAndRotation(victimBody.Position(), victimBody.Rotation());
    }
    // A storm move is the magic shield's lightning storm, not an animation of its own.
    auto* magic = GetComponent<Combat::MagicShield>();
    if (magic && std::find(magicShieldNames.begin(), magicShieldNames.end(), chosen->tid) != magicShieldNames.end()) {
        magic->ActivateLightningStorm();
        return;
    }
    // Only a move that the handler accepted and that has at least two animations counts as a
    // combo.
    if (movementHandler->Run(*chosen) && chosen->animations.size() >= 2) OnStartCombo.Raise();
}

void AdvancedFightController::CheckIdleExit() {
    if (movementHandler->Definition()) {
        // Idle time is counted between moves only, so a running move resets both timers.
        fastStopTimer.Stop();
        slowStopTimer.Stop();
        return;
    }
    if (targetEnemy)
        fastStopTimer.Stop();
    else if (!fastStopTimer.Running())
        fastStopTimer.Run(FastStopDelay);
    // The slow timer runs with or without a target, while the fast one runs only without. Losing
    // the enemy thus ends fight mode after FastStopDelay, and merely standing before one ends it
    // after SlowStopDelay.
    if (!slowStopTimer.Running()) slowStopTimer.Run(SlowStopDelay);
    if (fastStopTimer.Done() || slowStopTimer.Done()) Stop();
}

void AdvancedFightController::PlayRandom(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    if (!audioSource || clips.empty()) return;
    audioSource->PlayOneShot(clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void AdvancedFightController::OnSwing() {
    if (fightSounds) PlayRandom(fightSounds->missClips);
}

void AdvancedFightController::OnStrike(int index) {
    // An animation event can arrive when the move has been cleared or the character has itself
    // been struck; such a strike deals nothing and makes no sound.
    if ((hitHandler && hitHandler->Running()) || !movementHandler || !movementHandler->Definition()) return;
    FightMovementDefinition& move = *movementHandler->Definition();
    if (index < 0 || index >= static_cast<int>(move.hits.size())) {
        Engine::Debug::LogError("Fight movement '{0}' has no hit {1}.", move.tid, index);
        return;
    }
    const Combat::FightHitDefinition& hit = move.hits[static_cast<std::size_t>(index)];
    bool landed = false;
    if (move.useCustomHit) {
        // A paired move hits the victim chosen at its start, wherever the attack zone is now, and
        // skips HandleHit because the victim is already playing its own part.
        if (victimHealth) {
            victimHealth->ApplyDamage(hit.damage, DamageTypes::Punch, &GameObject());
            landed = true;
        }
    } else if (Health* target = attackZone ? attackZone->TargetHealth() : nullptr) {
        auto* targetHitHandler = target->GetComponent<HitHandler>();
        // A hit handler that returns false turns the strike away: no damage is dealt and the miss
        // sound plays. A target without a handler takes the damage directly.
        if (!targetHitHandler || targetHitHandler->HandleHit(hit, Transform())) {
            target->ApplyDamage(hit.damage, DamageTypes::Punch, &GameObject());
            landed = true;
        }
    }
    if (fightSounds) PlayRandom(landed ? fightSounds->strikeClips : fightSounds->missClips);
}

void AdvancedFightController::OnEffectStart(const std::string&) {
    // The name in the event is not used: each effect event sets off the shock wave of the shield,
    // if the character has one.
    if (auto* magic = GetComponent<Combat::MagicShield>()) magic->ActivateShockWave();
}

void AdvancedFightController::OnSoundStart(int index) {
    // An index without a shout is passed over silently, unlike a wrong strike index, which is
    // logged.
    if (!audioSource || index < 0 || index >= static_cast<int>(shouts.size())) return;
    audioSource->PlayOneShot(shouts[static_cast<std::size_t>(index)]);
}

void AdvancedFightController::OnAnimationChange(Combat::AnimationDefinition* previous, Combat::AnimationDefinition* next) {
    // The old simulation is stopped before the next one starts, since both would use the same
    // hidden pair.
    if (previous && previous->kinematic && animationSimulator) animationSimulator->StopSimulation();
    if (!rigidbodyHelper) return;
    if (!next) {
        // With no animation to follow, the body goes back to physics; without this it would stay
        // kinematic after the move.
        rigidbodyHelper->SetKinematic(false, this);
        return;
    }
    rigidbodyHelper->SetKinematic(next->kinematic, this);
    if (next->kinematic && animationSimulator) animationSimulator->RunSimulation(next->Hash());
}

void AdvancedFightController::LateUpdate() {
    const Combat::AnimationDefinition* animation = movementHandler ? movementHandler->AnimationDefinition() : nullptr;
    // Outside kinematic animations the character moves by itself and the hidden body's pose must
    // not be copied onto it.
    if (!animation || !animation->kinematic || !animationSimulator || !animationSimulator->animator) return;
    const auto& body = animationSimulator->animator->Transform();
    Transform().SetPositionAndRotation(body.Position(), body.Rotation());
}

}  // namespace App

/*
 * Decides when a character falls, gets hurt and gets up, and leaves the body itself to the ragdoll
 * helper. Contacts with vehicles or a crashing glider knock it down, apply damage and pass on part
 * of the other body's velocity. The helper's event then starts a timer for a living character, and
 * Update asks for the stand-up when the timer is done. A dead character is kept down instead.
 */
#include "player/RagdollInteractor.h"

#include "combat/HitHandler.h"
#include "foundation/classification/DamageTypes.h"
#include "foundation/classification/Tags.h"
#include "foundation/classification/WhoIs.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/GlideController.h"
#include "player/RagdollHelper.h"

namespace App::Player {

void RagdollInteractor::OnCreate() {
    ragdollHelper = CustomKestruneExtensions::GetComponentSafe<RagdollHelper>(*this);
    health = CustomKestruneExtensions::GetComponentSafe<Health>(*this);
    hitHandler = CustomKestruneExtensions::GetComponentSafe<HitHandler>(*this);
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
    if (auto* animator = GetComponent<Engine::Animator>())
        if (auto* hips = animator->GetBoneTransform(Engine::HumanBodyBones::Hips))
            hipsRigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(hips->GameObject());
    // Both branches look for the player's glide controller: the player finds it on itself, the
    // others through the player tag. GlideCrashable therefore asks about the player's glider on
    // either side.
    isPlayer = GameObject().CompareTag(Tags::Player);
    if (isPlayer) {
        playerGlideController = CustomKestruneExtensions::GetComponentSafe<GlideController>(*this);
    } else if (auto* player = Engine::FindWithTag(Tags::Player)) {
        playerGlideController = CustomKestruneExtensions::GetComponentSafe<GlideController>(*player);
    } else {
        Engine::Debug::LogError("Game object with tag '{0}' was not found.", Tags::Player);
    }
    // The callback captures this, so the handle is kept and OnDestroy removes it before the object
    // goes away.
    if (ragdollHelper) ragdolledHandle = ragdollHelper->OnRaggdolled.Add([this](bool down) { OnRagdolled(down); });
    audio = GetComponent<Engine::AudioSource>();
    // The clip is picked once, so a character keeps the same sound for its vehicle hits and its
    // death.
    if (audio && !deathSoundClips.empty())
        audio->SetClip(deathSoundClips[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(deathSoundClips.size())))]);
}

void RagdollInteractor::OnDestroy() {
    if (ragdollHelper) ragdollHelper->OnRaggdolled.Remove(ragdolledHandle);
}

void RagdollInteractor::OnRagdolled(bool ragdolled) {
    if (ragdolled && health && !health->Dead()) standUpTimer.Run(StandUpDelay);
}

void RagdollInteractor::Update() {
    if (!ragdollHelper || !health) return;
    if (health->Dead()) {
        // While the hit handler reports that it will ragdoll the body, the fall is left to it.
        if (!hitHandler || !hitHandler->WillRagdoll()) ragdollHelper->SetRagdolled(true);
        // The flag limits the death sound to one start, although this branch runs each frame while
        // dead.
        if (!scream && audio && !audio->IsPlaying()) {
            audio->Play();
            scream = true;
        }
        return;
    }
    if (standUpBlocked) return;
    if (standUpTimer.Done()) {
        if (ragdollHelper->Ragdolled()) {
            // Hips still sliding: check again later, but ask for the stand-up now as well.
            if (hipsRigidbody && glm::length(hipsRigidbody->Velocity()) > MovingHipsSpeed)
                standUpTimer.Run(StandUpDelay);
            // Has an effect only while the body is fully down; during the blend the helper ignores
            // it.
            ragdollHelper->SetRagdolled(false);
        } else if (!ragdollHelper->StandingUp()) {
            standUpTimer.Stop();
        }
    }
    // Catches a body that is down with no timer running, so that a stand-up is still requested
    // after the delay.
    if (!standUpTimer.Running() && ragdollHelper->Ragdolled()) standUpTimer.Run(StandUpDelay);
}

bool RagdollInteractor::GlideCrashable() const { return playerGlideController && playerGlideController->Crashable(); }

void RagdollInteractor::HandleContact(const Engine::Collision& collision) {
    if (!ragdollHelper || !health || !collision.gameObject) return;
    // The glide test is reached only when the other object carries none of the vehicle tags.
    if (!HitByVehicle(collision)) HitByGlide(collision);
}

// Returns true for every tagged vehicle, even when the contact is too slow to hurt, which keeps
// HitByGlide from judging the same contact.
bool RagdollInteractor::HitByVehicle(const Engine::Collision& collision) {
    Engine::GameObject& other = *collision.gameObject;
    const bool streetVehicle = other.CompareTag(Tags::Bicycle) || other.CompareTag(Tags::Gyroboard) ||
                               other.CompareTag(Tags::Skateboard);
    if (!streetVehicle && !other.CompareTag(Tags::Vehicle)) return false;

    const glm::vec3 otherVelocity = collision.rigidbody ? collision.rigidbody->Velocity() : glm::vec3(0.0f);
    // From m/s to km/h: 5 m/s is 18 and stays below the limit of 20, while 6 m/s is 21.6 and
    // passes it. A player in a crashable glide is hit at any speed.
    const float speed = glm::length(otherVelocity) * 3.6f;
    if (!(speed > 20.0f || (isPlayer && GlideCrashable()))) return true;
    // A body already down or getting up takes no further vehicle damage, so one crash with many
    // contacts counts once.
    if (ragdollHelper->Ragdolled() || ragdollHelper->StandingUp()) return true;

    ragdollHelper->SetRagdolled(true);
    float damage = 15.0f, blend = 0.5f;
    if (!streetVehicle) {
        // A vehicle at 12 m/s (43.2 km/h) does 40 damage, at 15 m/s (54) 60, and at 20 m/s (72)
        // 100.
        damage = speed < 45.0f ? 40.0f : speed < 65.0f ? 60.0f : 100.0f;
        blend = 0.8f;
    }
    health->ApplyDamage(damage, DamageTypes::HitByVehicle, &other);
    const glm::vec3 own = _rigidbody ? _rigidbody->Velocity() : glm::vec3(0.0f);
    // Set after the fall, when the parts are physical. With blend 0.8, a standing character hit at
    // 10 m/s flies off at 8 m/s.
    ragdollHelper->SetRagdollVelocity(Engine::Mathf::Lerp(own, otherVelocity, blend));
    if (audio && !audio->IsPlaying()) audio->Play();
    return true;
}

void RagdollInteractor::HitByGlide(const Engine::Collision& collision) {
    if (!GlideCrashable()) return;
    // The player crashes into enemies and everyone else into the player, so each side handles the
    // contact for itself.
    const auto& victim = isPlayer ? WhoIs::Entities().Enemy() : WhoIs::Entities().Player();
    if (!WhoIs::CompareCollision(collision, victim)) return;
    ragdollHelper->SetRagdolled(true);
    health->ApplyDamage(15.0f, DamageTypes::GlideCrash, collision.gameObject);
    const glm::vec3 own = _rigidbody ? _rigidbody->Velocity() : glm::vec3(0.0f);
    const glm::vec3 other = collision.rigidbody ? collision.rigidbody->Velocity() : glm::vec3(0.0f);
    // Halfway between both velocities: 10 m/s against a standing body leaves 5 m/s.
    ragdollHelper->SetRagdollVelocity(Engine::Mathf::Lerp(own, other, 0.5f));
}

// Drops a pending stand-up, so a timer from before the reset cannot act afterwards.
void RagdollInteractor::ResetStates() {
    standUpTimer.Stop();
    standUpBlocked = false;
}

}  // namespace App::Player

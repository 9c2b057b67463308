/*
 * Decides in each frame whether the helicopter fires. Update first needs a config and a living
 * player, then takes one sight test that serves both weapons: the nose gun fires outside its
 * pause, and the rockets are rolled for in any frame that has the player in sight. shootDuration
 * and the pause timer carry the burst from frame to frame.
 */
#include "ai/helicopter/HelicopterAI.h"

#include <algorithm>

#include "ai/helicopter/EnemyGunRaycast.h"
#include "ai/helicopter/HelicopterAIConfig.h"
#include "combat/guns/WeaponController.h"
#include "foundation/classification/Tags.h"
#include "foundation/health/Health.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace App::AI {

// The helicopter is switched on long after the scene was built, so the player is there to be found.
void HelicopterAI::Start() {
    config = GetComponent<HelicopterAIConfig>();
    gunRaycast = GetComponentInChildren<EnemyGunRaycast>();
    if (Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) {
        playerTransform = &player->Transform();
        playerHealth = player->GetComponentInChildren<Health>(true);
    }
}

bool HelicopterAI::PlayerDead() const {
    Health* health = playerHealth.Get();
    // A player without a Health counts as dead, which keeps the guns silent.
    return !health || health->Dead();
}

void HelicopterAI::Update() {
    const HelicopterAIConfig* numbers = config.Get();
    if (!numbers || !playerTransform || PlayerDead()) return;
    const bool aimed = gunRaycast && gunRaycast->HitPlayer(numbers->maxAimDistance);
    const float deltaTime = Engine::Time::DeltaTime();
    if (delayAfterShootingTimer.Running()) {
        // The frame that ends the pause still skips the nose gun; it can fire again from the next
        // one.
        if (delayAfterShootingTimer.Done()) delayAfterShootingTimer.Stop();
        if (!aimed) return;
    } else {
        if (!aimed) {
            // After 2 s of fire, 0.5 s without sight leaves 1.5 s counted; the floor keeps a long
            // loss from earning a longer burst.
            shootDuration = std::max(shootDuration - deltaTime, 0.0f);
            return;
        }
        FireNoseGun(deltaTime);
    }
    if (MathHelper::HitProbabilityPerMinute(numbers->rocketsPerMinute, deltaTime)) {
        const glm::vec3 target = playerTransform->Position() + glm::vec3(0.0f, AimHeight, 0.0f);
        FireAt(leftWeaponController.Get(), target);
        FireAt(rightWeaponController.Get(), target);
    }
}

void HelicopterAI::FireNoseGun(float deltaTime) {
    shootDuration += deltaTime;
    FireAt(midlleWeaponController.Get(), playerTransform->Position() + glm::vec3(0.0f, AimHeight, 0.0f));
    // Tested after the shot, so the frame that passes the limit still fires.
    if (shootDuration > config->maxShootingDuration) {
        delayAfterShootingTimer.Run(config->delayAfterShooting);
        shootDuration = 0.0f;
    }
}

void HelicopterAI::FireAt(Combat::WeaponController* controller, const glm::vec3& target) {
    if (!controller) return;
    controller->Transform().LookAt(target);
    controller->LaunchWeapon();
}

}  // namespace App::AI

#pragma once

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App {
class Health;
}
namespace App::Combat {
class WeaponController;
}

namespace App::AI {

class EnemyGunRaycast;
class HelicopterAIConfig;

// When an enemy helicopter fires. The nose gun fires in every frame its sight meets the player, in bursts:
// fire adds up toward `maxShootingDuration`, losing the player takes it back down by the time lost, and a burst
// that reaches it is followed by a pause of `delayAfterShooting`. In frames that meet the player (pauses
// included) a rocket salvo from both launchers comes at `rocketsPerMinute` on average. Each gun is turned to
// 1 m above the player as it fires. A dead player is left alone.
class HelicopterAI : public Engine::Behaviour {
public:
    // Rockets and the nose gun aim this far above the player's feet.
    static constexpr float AimHeight = 1.0f;

    Engine::Ref<Combat::WeaponController> midlleWeaponController;
    Engine::Ref<Combat::WeaponController> leftWeaponController;
    Engine::Ref<Combat::WeaponController> rightWeaponController;

    void Start() override;
    void Update() override;

    // Seconds of nose-gun fire counted toward the next pause.
    float ShootDuration() const { return shootDuration; }
    bool Pausing() const { return delayAfterShootingTimer.Running(); }

private:
    bool PlayerDead() const;
    void FireNoseGun(float deltaTime);
    void FireAt(Combat::WeaponController* controller, const glm::vec3& target);

    Engine::Ref<HelicopterAIConfig> config;
    Engine::Ref<EnemyGunRaycast> gunRaycast;
    Engine::Ref<Engine::Transform> playerTransform;
    Engine::Ref<Health> playerHealth;
    DurationTimer delayAfterShootingTimer;
    float shootDuration = 0.0f;
};

}  // namespace App::AI

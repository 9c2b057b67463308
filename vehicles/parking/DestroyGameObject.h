#pragma once

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App {
class Health;
}

namespace App::AI {
class EnemyPooler;
class Resetor;
}  // namespace App::AI

namespace App::Vehicles {

// Distance despawner of every pooled NPC human and every AI or released vehicle: while enabled it removes its
// object once the player is farther away than its clear distance. A human goes back to the human pools (also
// 45 s after his death, wherever he lies); a vehicle sends its driver and passenger back there and is
// destroyed. Disabled, it leaves the object alone.
class DestroyGameObject : public Engine::Behaviour {
public:
    static constexpr float DeathClearDelay = 45.0f;
    // Humans at the top of the scene (pedestrians) go at this share of the quality's distance; one with a
    // parent is seated in a vehicle and goes with it.
    static constexpr float RootHumanShare = 0.7f;

    // Which rules apply: the human ones when human is set and vehicle is not, else the vehicle ones.
    bool human = false;
    bool vehicle = false;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    float ClearDistance() const { return clearDistance; }
    bool DeathTimerRunning() const { return deathTimer.Running(); }

private:
    bool HumanRules() const { return human && !vehicle; }
    void SetHumanClearDistance();
    void RemoveHuman();
    void RemoveVehicle();
    void PushToPools(Engine::Transform* seated);
    AI::EnemyPooler* Pooler();

    float clearDistance = 100.0f;
    float optimalNum = 0.0f;
    Engine::Ref<Health> health;
    Engine::Ref<AI::Resetor> resetor;
    Engine::Ref<AI::EnemyPooler> enemyPooler;
    DurationTimer deathTimer;
};

}  // namespace App::Vehicles

/*
 * Acts once, then stays disabled: it frees the turret from the wreck, throws it and schedules its
 * removal.
 */
#include "special_vehicles/tank/TankTowerDestroyEffect.h"

#include "foundation/classification/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace App::Vehicles::Tank {

void TankTowerDestroyEffect::Start() {
    SetEnabled(false);
    Engine::Rigidbody* tower = towerRigidbody.Get();
    if (!tower) return;
    const Engine::Transform& wreck = Transform();
    const auto* wreckBody = GetComponent<Engine::Rigidbody>();
    // The turret keeps the wreck's motion, so one blown off a rolling tank flies along with it; a
    // wreck without a body adds nothing.
    const glm::vec3 inherited = wreckBody ? wreckBody->Velocity() : glm::vec3(0.0f);
    const glm::vec3 blast = wreck.Up() * UpSpeed + wreck.Right() * Engine::Random::Range(-MaxSideSpeed, MaxSideSpeed) +
                            wreck.Forward() * Engine::Random::Range(-MaxSideSpeed, MaxSideSpeed);
    Engine::GameObject& turret = tower->GameObject();
    // Detached so that it no longer follows the wreck or goes with it when that is destroyed.
    turret.Transform().SetParent(nullptr);
    turret.SetTag(Tags::Untagged);
    tower->SetVelocity(inherited + blast);
    Engine::Destroy(&turret, TowerLifetime);
}

}  // namespace App::Vehicles::Tank

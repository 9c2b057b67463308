#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "ai/SpawnPoint.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Event.h"

namespace Engine {
class Template;
}

namespace App::AI {

// The place of a parked drivable tank (or mech). Its object is switched on by its spawner with the vehicle to
// park; it parks it when the player comes within 250 m and switches itself off once the vehicle is gone, unless
// the far-away remover took it while it still stood at the point: then it waits to park it again.
class TankSpawnPoint : public SpawnPoint {
public:
    static constexpr float CreationDistance = 250.0f;
    static constexpr float RearmRadius = 15.0f;
    static constexpr float CheckInterval = 1.7f;

    Engine::Event<TankSpawnPoint*> OnActivate;
    Engine::Event<TankSpawnPoint*> OnDeactivate;

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

    // Switches the point on, waiting to park this vehicle; the first check comes at the next frame.
    void Activate(std::shared_ptr<Engine::Template> prefab);
    // Takes a vehicle of the point's template standing at the point as the one it parked: how the scene hands a
    // switched-on point the vehicle that stands there from the start.
    void Park(Engine::GameObject& vehicle);
    bool Activated() const;
    // Infinite while there is no player.
    float GetPlayerDistance();
    // Called by the far-away remover that destroyed this point's vehicle, with where the vehicle stood.
    void SetLostDistant(const glm::vec3& currentPosition);

    bool LostDistant() const { return lostDistant; }
    glm::vec3 LostDistantPosition() const { return lostDistantPosition; }
    // The vehicle parked here and still there, or none.
    Engine::GameObject* Tank() const { return tank.Get(); }

private:
    void Check();
    // The player may be made after the points, so he is looked for when needed.
    Engine::Transform* Player();

    Engine::Ref<Engine::GameObject> tank;
    Engine::Ref<Engine::Transform> player;
    bool spawn = false;
    // Only a point its spawner switched on reports going off: the creation step's switch-off is not a deactivation.
    bool reported = false;
    std::shared_ptr<Engine::Template> prefab;
    DurationTimer checkTimer;
    bool lostDistant = false;
    glm::vec3 lostDistantPosition{0.0f};
};

}  // namespace App::AI

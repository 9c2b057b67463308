#pragma once

#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "ai/TankSpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Mathf.h"

namespace App::Content {

// A place where a drivable tank or mech is parked for the player: the vehicle that stands there from the start,
// or none for a place its spawner fills later, when the player is far from it.
struct WarVehiclePlace {
    std::shared_ptr<Engine::Template> parked;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;
};

// A spawner with one point per place, the points of the vehicles that stand there from the start switched on with
// their vehicle. Those are built in place at once, part of the city from its build (its physics and traffic start
// with them), rather than a frame later by the points' first check.
template <class Spawner, class Point>
void BuildWarVehiclePoints(const char* name, std::span<const WarVehiclePlace> places) {
    Engine::GameObject* holder = Engine::GameObject::Create(name);
    holder->SetActive(false);
    auto* spawner = holder->AddComponent<Spawner>();
    for (const WarVehiclePlace& place : places) {
        Engine::GameObject* point = Engine::GameObject::Create("SpawnPoint", &holder->Transform());
        point->Transform().SetPositionAndRotation(place.at, Engine::Mathf::Euler(0.0f, place.yaw, 0.0f));
        spawner->points.emplace_back(point->AddComponent<Point>());
    }
    holder->SetActive(true);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i].parked) continue;
        AI::TankSpawnPoint& point = *spawner->points[i];
        point.Activate(places[i].parked);
        point.Park(*Engine::Instantiate(*places[i].parked, point.Position(), point.Transform().Rotation()));
    }
}

// Puts the drivable tanks and mechs under the paths of their catalogue entries ("tanks", "mechs"), so that the
// spawners draw them from the catalogue.
void RegisterParkedWarVehicleTemplates();

}  // namespace App::Content

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "ai/monitors/DeathTarget.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App::AI {

// Scene service that keeps the short list of dead bodies the police and the paramedics attend: every dead
// human ("Enemy" at the scene root), then every skeleton. The scene is searched only once per interval;
// between two rebuilds the searches drop bodies that are no longer valid. A search answers the first listed
// body in range, not the nearest: it is a walk over a short list, cheap enough for every vehicle and NPC.
class DeathEnemiesMonitor : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 5.0f;

    void OnCreate() override;
    void Update() override;

    // The first valid body within maxDistance of origin (dead humans and skeletons alike); the empty record
    // when none.
    DeathTarget FindAnyTarget(const glm::vec3& origin, float maxDistance) const;
    // The same over the dead humans only: skeletons cannot be healed.
    DeathTarget FindHealthTarget(const glm::vec3& origin, float maxDistance) const;

    const std::vector<DeathTarget>& DeathTargets() const { return deathTargets; }

private:
    void Rebuild();

    DurationTimer checkTimer;
    std::vector<DeathTarget> deathTargets;
};

}  // namespace App::AI

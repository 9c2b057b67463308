#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"

namespace App {
class FireManager;
}

namespace App::AI {

// Scene service that keeps the short list of burning vehicles the fire trucks drive to: every "Vehicle" that
// burns and is either a wreck or carries an enabled distance despawner. The scene is searched only once per
// interval, so every fire truck can ask often; the search skips entries destroyed since the rebuild.
class FiresMonitor : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 4.0f;

    void OnCreate() override;
    void Update() override;

    // The first listed fire within maxDistance of origin; none when there is none.
    FireManager* FindFireWithinDistance(const glm::vec3& origin, float maxDistance) const;

    std::size_t FireCount() const { return fires.size(); }

private:
    void Rebuild();

    DurationTimer checkTimer;
    std::vector<Engine::Ref<FireManager>> fires;
};

}  // namespace App::AI

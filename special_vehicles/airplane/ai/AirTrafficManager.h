#pragma once

#include <string>
#include <vector>

#include "foundation/helpers/DurationTimer.h"
#include "foundation/helpers/FloatRange.h"
#include "platform/core/Component.h"
#include "platform/rendering/Bounds.h"

namespace App {
class PrefabsManager;
}
namespace App::Player {
class PlayerModel;
}

namespace App::Vehicles::Airplane::AI {

class AirTraffic;

// The airport's air traffic while the player is in its zone: one flight at a time, the first a few seconds
// after he comes in and each next one a while after the previous airplane has gone. The flights are the
// traffics below the manager; a fly-past is taken only when no other one is ready. Leaving the zone ends the
// flight at once.
class AirTrafficManager : public Engine::Behaviour {
public:
    static constexpr float CHECK_AVAILABILITY_INTERVAL = 5.0f;

    // Catalogue ids of the AI airplane templates.
    std::vector<std::string> airplanes;
    // Relative to the manager's position, not turned with it.
    Engine::Bounds activationBounds;
    FloatRange startAfterZoneEnter{5.0f, 10.0f};
    FloatRange nextTrafficStart{30.0f, 60.0f};

    void OnCreate() override;
    void Update() override;
    // For the scene-building tools.
    void OnDrawGizmos() const;

    AirTraffic* ActiveTraffic() const { return activeTraffic.Get(); }
    bool InZone() const { return inZone; }

private:
    bool UpdateZone();
    void RunTraffic();
    AirTraffic* ChooseTraffic();
    static AirTraffic* FirstReady(std::vector<Engine::Ref<AirTraffic>>& traffics);
    // Runs the traffic with a random airplane of the list; true when one was found.
    bool LaunchAirplane(AirTraffic& traffic);
    void OnTrafficFinished(AirTraffic& traffic);
    void StopActiveTraffic();

    Player::PlayerModel* player = nullptr;
    Engine::Ref<PrefabsManager> prefabs;
    Engine::Ref<AirTraffic> activeTraffic;
    std::vector<Engine::Ref<AirTraffic>> commonTraffics;
    std::vector<Engine::Ref<AirTraffic>> fallbackTraffics;
    DurationTimer timer;
    bool inZone = false;
};

}  // namespace App::Vehicles::Airplane::AI

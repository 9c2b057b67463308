#pragma once

#include <any>

#include "platform/core/Component.h"

namespace App::Util {
class SceneBorders;
}

namespace App::Vehicles::Airplane {

class AirplaneController;

// Keeps the flown airplane inside the playable area: one per scene, it watches the airplane the player last
// entered. Outside the area it announces a countdown on the bus; when the countdown runs out the airplane is put
// back at its spawn pose. Back inside, it announces that too.
class AirplaneBordersChecker : public Engine::Behaviour {
public:
    // Seconds allowed outside the area.
    int timeLimit = 10;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    AirplaneController* Controller() const { return controller.Get(); }
    float OutOfBordersTimer() const { return outOfBordersTimer; }

private:
    // Bus receivers; the enter message carries the entered vehicle's `Vehicles::VehicleComponents*`.
    void OnAirplaneEnter(const std::any& sender, const std::any& data);
    void OnAirplaneLeave(const std::any& sender, const std::any& data);

    Engine::Ref<AirplaneController> controller;
    Engine::Ref<Util::SceneBorders> borders;
    float outOfBordersTimer = 0.0f;
};

}  // namespace App::Vehicles::Airplane

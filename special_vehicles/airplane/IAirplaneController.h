#pragma once

namespace App::Vehicles::Airplane {

// A flying airplane as its sound and look read it, whoever flies it: the player's flight model or an AI path.
class IAirplaneController {
public:
    virtual ~IAirplaneController() = default;
    virtual bool IsActive() const = 0;
    virtual float EnginePower() const = 0;
    virtual float MaxEnginePower() const = 0;
    virtual float ForwardSpeed() const = 0;
    // 0..1.
    virtual float Throttle() const = 0;
};

}  // namespace App::Vehicles::Airplane

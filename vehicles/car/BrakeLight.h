#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Renderer;
}

namespace App::Vehicles {

class CarController;

// A brake light: its renderer is lit exactly while the car brakes.
class BrakeLight : public Engine::Behaviour {
public:
    Engine::Ref<CarController> car;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Renderer> m_Renderer;
};

}  // namespace App::Vehicles

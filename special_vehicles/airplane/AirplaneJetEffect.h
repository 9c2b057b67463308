#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace App::Vehicles::Airplane {

class IAirplaneController;

// An airplane's jet exhaust: short, thin and pale at no throttle, as authored at full throttle. While the
// airplane is inactive the jets keep their last look.
class AirplaneJetEffect : public Engine::Behaviour {
public:
    glm::vec4 minColour{1.0f, 1.0f, 1.0f, 0.0f};

    void Start() override;
    void Update() override;

    void SetJets(float throttle);

private:
    IAirplaneController* Controller() const;

    Engine::Ref<Engine::Component> controller;
    Engine::Ref<Engine::ParticleSystem> particles;
    float originalStartLifetime = 0.0f;
    float orginalStartSize = 0.0f;
    glm::vec4 originalStartColour{1.0f};
};

}  // namespace App::Vehicles::Airplane

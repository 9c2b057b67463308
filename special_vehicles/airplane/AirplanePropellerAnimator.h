#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {
class Renderer;
class Texture;
}  // namespace Engine
namespace App::Vehicles::Airplane {
class AirplaneController;
}

namespace App::Player {

// Spins an airplane's propeller with its throttle and, at high throttle, swaps the solid blades for a blurred
// disc whose picture gets faster with the throttle.
class AirplanePropellerAnimator : public Engine::Behaviour {
public:
    // Degrees per second per rpm figure, as the propeller has always turned (60, not 6).
    static constexpr float k_RpmToDps = 60.0f;

    Engine::Ref<Engine::Transform> m_PropellorModel;
    Engine::Ref<Engine::Transform> m_PropellorBlur;
    // From slow to fast.
    std::vector<std::shared_ptr<Engine::Texture>> m_PropellorBlurTextures;
    float m_ThrottleBlurStart = 0.25f;
    float m_ThrottleBlurEnd = 0.5f;
    float m_MaxRpm = 2000.0f;
    glm::vec3 m_RotateAxis{0.0f, 0.0f, 1.0f};

    void OnCreate() override;
    void Update() override;

    // The solid blades when isActive, else the blur disc.
    void SetActiveModel(bool isActive);
    int BlurState() const { return propellorBlurState; }

private:
    Engine::Ref<Vehicles::Airplane::AirplaneController> controller;
    Engine::Ref<Engine::Renderer> propellorModelRenderer;
    Engine::Ref<Engine::Renderer> propellorBlurRenderer;
    int propellorBlurState = -1;
};

}  // namespace App::Player

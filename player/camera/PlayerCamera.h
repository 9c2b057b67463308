#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Camera;
class KitSlider;
}  // namespace Engine

// The camera options of the options screen: look sensitivity and sight distance, saved in the options.
// Its two handlers are bound by name to the sliders' change notices.
class PlayerCamera : public Engine::Behaviour {
public:
    static constexpr float MinSensitivity = 0.15f;
    static constexpr float MinSight = 0.1f;
    static constexpr float SightRange = 500.0f;
    static constexpr float MinFarClip = 50.0f;

    bool visibleMouseCursor = true;
    bool controlled = true;
    Engine::Ref<Engine::KitSlider> SensitivityAxisY;
    Engine::Ref<Engine::KitSlider> SensitivityAxisX;
    Engine::Ref<Engine::KitSlider> sightofviewSlider;

    PlayerCamera();
    void Start() override;

    void SensitivityTouchpad();
    void SightofviewEvent();

private:
    Engine::Ref<Engine::Camera> Cam;
};

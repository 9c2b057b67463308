#pragma once

#include "platform/core/Component.h"

namespace App {

// A radar dish sweeping round at 93 degrees per second about its local up axis.
class TowerRadar : public Engine::Behaviour {
public:
    static constexpr float DegreesPerSecond = 93.0f;

    float Angle() const { return angle; }

    void Start() override { angle = 0.0f; }
    void Update() override;

private:
    float angle = 0.0f;
};

}  // namespace App

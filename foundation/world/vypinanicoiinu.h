#pragma once

#include "platform/core/Component.h"

namespace App {

// Shows a detail (its child) only while the player is near, checked every 2 s: far scenery costs nothing.
class vypinanicoiinu : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 2.0f;

    Engine::Ref<Engine::GameObject> child;
    float hideDistance = 50.0f;
    // Scene data that changes nothing shown.
    bool tank = false;
    bool zasek = false;

    vypinanicoiinu();
    void Start() override;
    // Called by name: "vypni".
    void vypni();

private:
    Engine::Ref<Engine::GameObject> player;
};

}  // namespace App

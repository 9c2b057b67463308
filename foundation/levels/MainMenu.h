#pragma once

#include "platform/core/Component.h"

namespace App {

// The menu scene's start-up: the device must not dim or lock while the game runs.
class MainMenu : public Engine::Behaviour {
public:
    void Start() override;
};

}  // namespace App

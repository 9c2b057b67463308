#pragma once

#include "platform/core/Component.h"

namespace App::Util {

// Placed in scenes where the player must not move nor turn the camera: when created it switches off the
// player controller and the player camera component; whichever is missing is logged by the registry.
class PlayerControlDeactivator : public Engine::Behaviour {
public:
    void OnCreate() override;
};

}  // namespace App::Util

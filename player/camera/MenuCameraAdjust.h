#pragma once

#include "platform/core/Component.h"

namespace App::Camera {

// In the menu the rig is posed by the menu's own cameras: the follow camera, which would chase a player, is
// switched off as the menu starts.
class MenuCameraAdjust : public Engine::Behaviour {
public:
    void OnCreate() override;
};

}  // namespace App::Camera

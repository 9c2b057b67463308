#pragma once

#include "platform/core/Component.h"

namespace App {
class Health;
}

namespace App::Player {

class HelicopterController;
class TiltController;

// On the helicopter: once its health is gone it stops answering the stick and stops tilting, within the frame,
// and switches nothing on again. (Not the scene-wide one of App::Util, which freezes the player.)
class PlayerControlDeactivator : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

private:
    Engine::Ref<HelicopterController> controller;
    Engine::Ref<TiltController> tiltController;
    Engine::Ref<Health> health;
};

}  // namespace App::Player

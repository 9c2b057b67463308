#pragma once

#include "platform/core/Component.h"

namespace App::Camera {

// The six special cameras of the rig beside the follow camera. The camera manager switches them; what each
// shows comes with the vehicle and shop it serves.
class GunShopCamera : public Engine::Behaviour {};
class ClothesShopCamera : public Engine::Behaviour {};
class DogShopCamera : public Engine::Behaviour {};

class HelicopterCamera : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> targetPosition;
};

class SkateboardCamera : public Engine::Behaviour {
public:
    void ConnectSkateboard(Engine::GameObject* board) { skateboard = board; }
    Engine::GameObject* Skateboard() const { return skateboard.Get(); }

private:
    Engine::Ref<Engine::GameObject> skateboard;
};

class AirplaneCamera : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Target;
};

}  // namespace App::Camera

#pragma once

#include "platform/core/Component.h"

namespace App {
class Health;
}

namespace App::Vehicles::Garbage {

// A bag of trash a truck dropped: it stays while the player is near and goes once he is far away.
class TrashController : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Update() override;

private:
    Engine::Ref<Health> player;
};

}  // namespace App::Vehicles::Garbage

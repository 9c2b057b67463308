#pragma once

#include "platform/core/Component.h"

namespace App {
class Health;
namespace Player {
class IExplosion;
}
}  // namespace App

namespace App::Combat {

// An object that blows up while its health stands at exactly nothing.
class Destroyer : public Engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Health> health;
    Engine::Ref<Player::IExplosion> explosion;
};

}  // namespace App::Combat

#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {

// A vehicle's on/off switch: it is driven while it has an owner.
class OwnedVehicleManager : public Engine::Behaviour {
public:
    Engine::GameObject* Owner() const { return owner.Get(); }
    bool IsActive() const { return static_cast<bool>(owner); }

    void Activate(Engine::GameObject& driver) { owner = &driver; }
    void Deactivate() { owner = nullptr; }

private:
    Engine::Ref<Engine::GameObject> owner;
};

}  // namespace App::SpecialVehicles

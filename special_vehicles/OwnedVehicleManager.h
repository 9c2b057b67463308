#pragma once

#include "platform/core/Component.h"

namespace App::SpecialVehicles {

// A vehicle's on/off switch: it is driven while it has an owner.
class OwnedVehicleManager : public Engine::Behaviour {
public:
    Engine::GameObject* Owner() const { return owner.Get(); }
    bool IsActive() const { return static_cast<bool>(owner); }

    void Activate(Engine::GameObject& driver) {
        owner = &driver;
        OnSwitched(true);
    }
    // Nothing happens while nobody owns the vehicle.
    void Deactivate() {
        if (!owner) return;
        OnSwitched(false);
        owner = nullptr;
    }

protected:
    // A kind whose vehicle has more to switch than its owner does it here; the owner is set in both calls.
    virtual void OnSwitched(bool active) {}

private:
    Engine::Ref<Engine::GameObject> owner;
};

}  // namespace App::SpecialVehicles

#pragma once

#include "foundation/fire/IVehicleFire.h"
#include "platform/core/Component.h"

namespace App::Vehicles {

// The explosion and fire of a drivable vehicle: it burns and explodes into a wreck at zero health. For now it
// carries what the foundation and combat ask of it: the fire state, putting the fire out, and the
// "AddForceVehicle" push.
class VehicleExplosion : public Engine::Behaviour, public IVehicleFire {
public:
    VehicleExplosion();

    Engine::Ref<Engine::GameObject> engineFire;
    Engine::Ref<Engine::GameObject> secondEngineFire;

    bool IsExploded() const override { return exploded; }
    bool IsInFire() override;
    void CoolDownFire() override;
    float LastCoolDownTime() const { return lastCoolDownTime; }

    // Receiver of "AddForceVehicle": an impulse along the player's forward direction.
    void AddForceVehicle(float power);
    bool ForceApplied() const { return forceApplied; }

protected:
    bool exploded = false;

private:
    float lastCoolDownTime = -1.0f;
    bool forceApplied = false;
};

}  // namespace App::Vehicles

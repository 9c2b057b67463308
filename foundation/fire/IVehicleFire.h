#pragma once

namespace App {

// The fire of a drivable vehicle, as its explosion component keeps it: the fire state reads and puts out
// the vehicle's engine fires through this, so the fire-fighting rules need nothing else of the vehicle.
class IVehicleFire {
public:
    virtual ~IVehicleFire() = default;
    // The vehicle has exploded into a wreck.
    virtual bool IsExploded() const = 0;
    // One of its engine fires burns.
    virtual bool IsInFire() = 0;
    // Puts its engine fires out.
    virtual void CoolDownFire() = 0;
};

}  // namespace App

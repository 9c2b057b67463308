/*
 * Brakes a vehicle without a driver through its own drive, frame by frame, until its forward speed
 * drops below RestSpeed, then clears its velocity and puts the body to sleep. A driver in the seat
 * resets both flags, so the whole sequence starts afresh once he leaves. While the paralysis runs,
 * neither the drive nor the flags are touched.
 */
#include "vehicles/parking/CarStopper.h"

#include <cmath>

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "special_vehicles/motorbike/MotorbikeControl.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleInterfaces.h"

namespace App::Vehicles {

void CarStopper::OnCreate() {
    components = CustomKestruneExtensions::GetComponentSafe<VehicleComponents>(*this);
    _rigidbody = CustomKestruneExtensions::GetComponentSafe<Engine::Rigidbody>(*this);
    motorbikeControl = GetComponent<SpecialVehicles::MotorbikeControl>();
    // Every car and motorbike carries a drive; only a vehicle without either is logged.
    if (!motorbikeControl) carController = CustomKestruneExtensions::GetComponentSafe<IVehicleController>(*this);
}

void CarStopper::Update() {
    if (paralyzedTimer.Running()) {
        if (paralyzedTimer.InProgress()) return;
        paralyzedTimer.Stop();
    }
    if (!components || !_rigidbody || (!carController && !motorbikeControl)) return;
    if (components->driver) {
        stoped = false;
        stopping = false;
        return;
    }
    stopping = true;
    // Only the speed along the vehicle's own z axis counts, in either direction: one sliding
    // sideways at 3 m/s with no forward speed passes as standing and is stopped at once.
    const double forwardSpeed = Transform().InverseTransformDirection(_rigidbody->Velocity()).z;
    if (std::abs(forwardSpeed) >= RestSpeed) {
        if (motorbikeControl)
            motorbikeControl->Control(0.0f, 0.0f, 1.0f, 0.0f);
        else
            carController->Move(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    // The stop is carried out once; it is not repeated until a driver has come and gone.
    if (stoped) return;
    // The neutral command engages the drive's own hold at rest.
    if (motorbikeControl)
        motorbikeControl->Control(0.0f, 0.0f, 0.0f, 0.0f);
    else
        carController->Move(0.0f, 0.0f, 0.0f, 0.0f);
    stoped = true;
    _rigidbody->SetVelocity(glm::vec3(0.0f));
    _rigidbody->Sleep();
}

}  // namespace App::Vehicles

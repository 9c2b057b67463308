/*
 * Runs a countdown while the active airplane is outside the scene's bounds and respawns it when
 * time runs out. Bus messages choose which airplane is watched, and Update tests its position
 * every frame. A single timer holds both the time left and the state: zero means inside, anything
 * else means outside and already announced.
 */
#include "special_vehicles/airplane/AirplaneBordersChecker.h"

#include <algorithm>

#include "foundation/scene/SceneBorders.h"
#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "vehicles/VehicleComponents.h"

namespace App::Vehicles::Airplane {

void AirplaneBordersChecker::OnCreate() {
    borders = ServiceLocator::Get<Util::SceneBorders>();
    ServiceLocator::SubscibeMessage(MessageID::Airplane::Enter, this,
                                    MessageCallback(*this, &AirplaneBordersChecker::OnAirplaneEnter));
    ServiceLocator::SubscibeMessage(MessageID::Airplane::Leave, this,
                                    MessageCallback(*this, &AirplaneBordersChecker::OnAirplaneLeave));
}

// The receivers are bound to this object, so each subscription made in OnCreate is withdrawn here
// with the same message, owner and method.
void AirplaneBordersChecker::OnDestroy() {
    ServiceLocator::UnsubscribeMessage(MessageID::Airplane::Enter, this,
                                       MessageCallback(*this, &AirplaneBordersChecker::OnAirplaneEnter));
    ServiceLocator::UnsubscribeMessage(MessageID::Airplane::Leave, this,
                                       MessageCallback(*this, &AirplaneBordersChecker::OnAirplaneLeave));
}

void AirplaneBordersChecker::OnAirplaneEnter(const std::any&, const std::any& data) {
    // The data is checked rather than trusted: a sender's mistake must not crash the border watch.
    auto* const* entered = std::any_cast<VehicleComponents*>(&data);
    // The pointer form of any_cast yields null when the stored type is not exactly
    // VehicleComponents*. That case, a null pointer and a vehicle without an AirplaneController
    // all end as no controller, which makes Update idle.
    controller = entered && *entered ? (*entered)->GetComponent<AirplaneController>() : nullptr;
    if (!controller) Engine::Debug::LogWarning("The airplane entered brings no airplane to watch at the borders.");
}

void AirplaneBordersChecker::OnAirplaneLeave(const std::any&, const std::any&) {
    // Leaving clears the countdown without sending BorderEnter, and the next airplane starts as
    // inside.
    outOfBordersTimer = 0.0f;
    controller = nullptr;
}

void AirplaneBordersChecker::Update() {
    AirplaneController* flown = controller.Get();
    const Util::SceneBorders* area = borders.Get();
    if (!flown || !flown->IsActive() || !area) return;

    if (area->BorderBounds().Contains(flown->Transform().Position())) {
        if (outOfBordersTimer != 0.0f) {
            outOfBordersTimer = 0.0f;
            ServiceLocator::SendMessage(MessageID::Airplane::BorderEnter, this);
        }
        return;
    }
    // Only the first frame outside gets here, so BorderLeave goes out once per excursion and
    // carries the full limit, 10 by default, before any time is taken off.
    if (outOfBordersTimer <= 0.0f) {
        outOfBordersTimer = static_cast<float>(timeLimit);
        ServiceLocator::SendMessage(MessageID::Airplane::BorderLeave, this, outOfBordersTimer);
    }
    // Clamping makes the exact comparison with zero below reliable: with 0.01 s left and a 0.02 s
    // frame the result is 0, not -0.01.
    outOfBordersTimer = std::max(0.0f, outOfBordersTimer - Engine::Time::DeltaTime());
    if (outOfBordersTimer == 0.0f) {
        flown->Respawn(false);
        // Still "outside" until the next frame sees the airplane back at its spawn pose and reports it inside.
        outOfBordersTimer = static_cast<float>(timeLimit);
    }
}

}  // namespace App::Vehicles::Airplane

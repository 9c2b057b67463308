/*
 * Turns border messages and the flown airplane's state into what the pilot sees. The two message
 * handlers only write the countdown; Update runs it down and shows or hides the warning by it. The
 * driver is looked up once, on creation, while the controller is fetched from the driver's vehicle
 * on each enable and dropped on disable.
 */
#include "special_vehicles/airplane/AirplanePanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/services/MessageID.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Label.h"
#include "player/PlayerModel.h"
#include "special_vehicles/AirplaneDriver.h"
#include "special_vehicles/airplane/AirplaneController.h"
#include "vehicles/VehicleComponents.h"

namespace App::GUI {

void AirplanePanel::OnCreate() {
    AbstractPanel::OnCreate();
    using T = SharedGuiType;
    sharedGuiTypes = {T::VehicleButton, T::MiniMap, T::PauseButton, T::LeftJoystick, T::Crosshair, T::QuestInfo};
    if (Engine::Transform* player = ServiceLocator::GetPlayerModel().Transform())
        driver = player->GameObject().GetComponent<SpecialVehicles::AirplaneDriver>();
    ServiceLocator::SubscibeMessage(MessageID::Airplane::BorderEnter, this,
                                    MessageCallback(*this, &AirplanePanel::OnBorderEnter));
    ServiceLocator::SubscibeMessage(MessageID::Airplane::BorderLeave, this,
                                    MessageCallback(*this, &AirplanePanel::OnBorderLeave));
}

void AirplanePanel::OnDestroy() {
    // Mirrors the subscriptions in OnCreate with the same message, owner and method; a message
    // added there needs its counterpart here.
    ServiceLocator::UnsubscribeMessage(MessageID::Airplane::BorderEnter, this,
                                       MessageCallback(*this, &AirplanePanel::OnBorderEnter));
    ServiceLocator::UnsubscribeMessage(MessageID::Airplane::BorderLeave, this,
                                       MessageCallback(*this, &AirplanePanel::OnBorderLeave));
}

void AirplanePanel::OnBorderEnter(const std::any&, const std::any&) { countdown = 0.0f; }

void AirplanePanel::OnBorderLeave(const std::any&, const std::any& data) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so a message without a float means no countdown.
    const auto* seconds = std::any_cast<float>(&data);
    countdown = seconds ? *seconds : 0.0f;
}

void AirplanePanel::OnEnable() {
    if (SharedGui* shared = sharedGui.Get()) {
        for (const Engine::Ref<Engine::GameObject>* item : {&shared->vehicleButton, &shared->miniMap,
                                                            &shared->pauseButton, &shared->crosshair,
                                                            &shared->leftJoystick, &shared->questInfo})
            if (*item) (*item)->SetActive(true);
    }
    // Hidden here because Update sets the button only while there is a controller; without one it
    // would keep its last state.
    if (buttonReset) buttonReset->SetActive(false);
    ShowWarning(false);
    const Vehicles::VehicleComponents* vehicle = driver ? driver->Vehicle() : nullptr;
    controller = vehicle ? vehicle->GetComponent<Vehicles::Airplane::AirplaneController>() : nullptr;
}

void AirplanePanel::OnDisable() {
    ShowWarning(false);
    controller = nullptr;
}

void AirplanePanel::Update() {
    if (!driver) return;
    if (const Vehicles::Airplane::AirplaneController* flown = controller.Get())
        if (buttonReset) buttonReset->SetActive(flown->IsStucked());
    // Clamped so that the countdown ends on exactly zero: with 0.01 s left, a 0.02 s frame gives
    // 0, not -0.01.
    if (countdown > 0.0f) countdown = std::max(0.0f, countdown - Engine::Time::DeltaTime());
    const bool warn = countdown > 0.0f;
    ShowWarning(warn);
    // Rounded to the nearest second and padded to two digits: 4.6 shows as "05", and 0.3 as "00"
    // with the warning still up.
    if (warn && textCountdown) textCountdown->SetText(fmt::format("{:02d}", Engine::Mathf::RoundToInt(countdown)));
}

void AirplanePanel::ShowWarning(bool show) {
    if (textWarning) textWarning->SetActive(show);
    if (textCountdown) textCountdown->GameObject().SetActive(show);
}

}  // namespace App::GUI

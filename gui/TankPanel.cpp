/*
 * Declares at creation which shared HUD items the tank screen keeps, and switches those same items
 * on each time the screen is enabled. The two lists must agree: an item switched on here but
 * absent from sharedGuiTypes would be hidden again by SharedGui::Fix. The four player-stat types
 * in the list are covered by ShowPlayerStats.
 */
#include "gui/TankPanel.h"

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "special_vehicles/TankDriver.h"

namespace App::GUI {

void TankPanel::OnCreate() {
    AbstractPanel::OnCreate();
    using T = SharedGuiType;
    sharedGuiTypes = {T::VehicleButton,   T::MiniMap,         T::PauseButton,     T::Crosshair, T::VehicleForwardButton,
                      T::VehicleBackButton, T::SteerLeftButton, T::SteerRightButton, T::QuestInfo, T::HealthInfo,
                      T::ArmorInfo,       T::EnergyInfo,      T::CapacityInfo};
    if (const Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        tankDriver = player->GetComponent<SpecialVehicles::TankDriver>();
}

void TankPanel::OnEnable() {
    if (SharedGui* shared = sharedGui.Get()) {
        for (const Engine::Ref<Engine::GameObject>* item :
             {&shared->vehicleButton, &shared->miniMap, &shared->pauseButton, &shared->crosshair,
              &shared->vehicleForwardButton, &shared->vehicleBackButton, &shared->steerLeftButton,
              &shared->steerRightButton, &shared->questInfo})
            if (*item) (*item)->SetActive(true);
        shared->ShowPlayerStats(true);
    }
    // Asked again on each enable, so the buttons follow what the driver reports at that moment;
    // without a driver both are hidden.
    const SpecialVehicles::TankDriver* driver = tankDriver.Get();
    if (minigunButton) minigunButton->SetActive(driver && driver->HasMinigun());
    if (rocketsButton) rocketsButton->SetActive(driver && driver->HasRockets());
}

}  // namespace App::GUI

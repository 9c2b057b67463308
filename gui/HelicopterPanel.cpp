/*
 * Decides which shared HUD items the helicopter's screen keeps and switches them on. Creation
 * lists the kept items and finds the driver on the player; enabling turns on the listed items
 * except the vehicle button, whose state the frame step alone sets from the driver's answer.
 */
#include "gui/HelicopterPanel.h"

#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "special_vehicles/HelicopterDriver.h"

namespace App::GUI {

void HelicopterPanel::OnCreate() {
    AbstractPanel::OnCreate();
    using T = SharedGuiType;
    sharedGuiTypes = {T::VehicleButton, T::MiniMap,    T::Crosshair,    T::LeftJoystick, T::PauseButton,
                      T::HealthInfo,    T::ArmorInfo,  T::EnergyInfo,   T::CapacityInfo, T::QuestInfo};
    if (const Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player))
        helicopterDriver = player->GetComponent<SpecialVehicles::HelicopterDriver>();
}

void HelicopterPanel::OnEnable() {
    SharedGui* shared = sharedGui.Get();
    if (!shared) return;
    for (const Engine::Ref<Engine::GameObject>* item :
         {&shared->miniMap, &shared->crosshair, &shared->leftJoystick, &shared->pauseButton, &shared->questInfo})
        if (*item) (*item)->SetActive(true);
    shared->ShowPlayerStats(true);
}

void HelicopterPanel::Update() {
    const SharedGui* shared = sharedGui.Get();
    if (!shared || !shared->vehicleButton) return;
    // Set anew on each frame, so the button goes as soon as CanLand turns false. Without a driver
    // it stays hidden.
    shared->vehicleButton->SetActive(helicopterDriver && helicopterDriver->CanLand());
}

}  // namespace App::GUI

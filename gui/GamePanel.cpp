#include "gui/GamePanel.h"

#include "combat/throwables/GrenadeThrowController.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/touch/TouchButton.h"
#include "player/PlayerModel.h"
#include "player/PlayerMonitor.h"
#include "vehicles/CarDriver.h"
#include "vehicles/VehicleComponents.h"
#include "vehicles/VehicleSensor.h"

namespace App::GUI {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& item) {
    if (item) item->SetActive(true);
}

}  // namespace

void GamePanel::OnCreate() {
    AbstractPanel::OnCreate();
    using T = SharedGuiType;
    sharedGuiTypes = {T::VehicleButton, T::MiniMap,       T::PauseButton,         T::WeaponInfo,
                      T::ArmorInfo,     T::HealthInfo,    T::EnergyInfo,          T::CapacityInfo,
                      T::LeftJoystick,  T::Crosshair,     T::MissionText,         T::FlyButton,
                      T::SwitchGrenadeButton, T::GrenadeButton, T::LaserButton, T::MagicAttackButton,
                      T::MagicShieldButton,   T::QuestInfo,     T::HitIndicator};

    player = &ServiceLocator::GetPlayerModel();
    if (const Engine::GameObject* playerObject = player->PlayerObject()) {
        for (auto* driver : playerObject->GetComponents<Vehicles::AbstractVehicleDriver>())
            drivers.emplace_back(driver);
        carDriver = playerObject->GetComponent<Vehicles::CarDriver>();
        playerCarSensor = playerObject->GetComponentInChildren<Vehicles::VehicleSensor>(true);
    }
    if (const SharedGui* shared = sharedGui.Get())
        if (shared->vehicleButton) vehicleTouchButton = shared->vehicleButton->GetComponent<Engine::TouchButton>();
}

// The vehicle, magic attack and magic shield buttons are kept but not switched on: they keep the state other
// code gave them. The shared GUI may leave any item empty, so each is switched only when present.
void GamePanel::OnEnable() {
    SharedGui* shared = sharedGui.Get();
    if (!shared) return;
    using Item = const Engine::Ref<Engine::GameObject>*;
    for (Item item : {&shared->miniMap, &shared->pauseButton, &shared->weaponInfo, &shared->leftJoystick,
                      &shared->crosshair, &shared->missionText})
        Show(*item);
    shared->ShowPlayerStats(true);
    for (Item item : {&shared->hitIndicator, &shared->questInfo, &shared->flyButton, &shared->switchGrenadeButton,
                      &shared->grenadeButton, &shared->laserButton})
        Show(*item);
}

void GamePanel::OnDisable() {
    if (const SharedGui* shared = sharedGui.Get())
        if (shared->aimButton) shared->aimButton->SetActive(false);
}

void GamePanel::Update() {
    RefreshVehicleButton();
    RefreshInteractButton();
    RefreshGrenadeButton();
}

// Each driver's trigger check is too dear for every frame.
void GamePanel::RefreshVehicleButton() {
    updateVehicleButtonTimer -= Engine::Time::DeltaTime();
    if (updateVehicleButtonTimer > 0.0f) return;
    updateVehicleButtonTimer = VehicleButtonRefreshInterval;
    SetVehicleButtonIcon(OfferedDriver());
}

// The first driver in component order that can start or is seated; else the car driver when a car body is
// in the sensor although no handle is in reach.
Vehicles::AbstractVehicleDriver* GamePanel::OfferedDriver() const {
    for (const Engine::Ref<Vehicles::AbstractVehicleDriver>& driver : drivers)
        if (driver && (driver->Runnable(false) || driver->Running())) return driver.Get();
    Vehicles::CarDriver* car = carDriver.Get();
    const Vehicles::VehicleSensor* sensor = playerCarSensor.Get();
    if (car && sensor && sensor->Triggered() && !car->Running()) return car;
    return nullptr;
}

// The icon of the driver's vehicle is set here once the game settings carry vehicle icons.
void GamePanel::SetVehicleButtonIcon(const Vehicles::AbstractVehicleDriver* driver) {
    Engine::TouchButton* button = vehicleTouchButton.Get();
    if (!button) return;
    button->GameObject().SetActive(driver != nullptr);
}

void GamePanel::RefreshInteractButton() {
    const SharedGui* shared = sharedGui.Get();
    if (!shared || !shared->interactButton) return;
    Player::PlayerMonitor* monitor = player ? player->PlayerMonitor() : nullptr;
    const bool holds = monitor && monitor->InteractiveObjectSensor().InteractiveObject();
    shared->interactButton->SetActive(holds);
}

void GamePanel::RefreshGrenadeButton() {
    const SharedGui* shared = sharedGui.Get();
    if (!shared || !shared->grenadeButton) return;
    const Combat::GrenadeThrowController* thrower = player ? player->GrenadeThrowController() : nullptr;
    shared->grenadeButton->SetActive(thrower && thrower->grenadeType != GunType::Unknown);
}

}  // namespace App::GUI

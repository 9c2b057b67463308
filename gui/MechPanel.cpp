/*
 * Fits the shared HUD, the weapon switches and the technology and fly buttons to the mech the
 * player is driving. Creation gathers what lasts, the driver and the weapon controls; each
 * enabling looks up the current vehicle and binds the controls and the technology picture to it.
 * After that the frame step only follows whether the mech is flying.
 */
#include "gui/MechPanel.h"

#include "combat/guns/WeaponController.h"
#include "foundation/classification/Tags.h"
#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"
#include "gui/controls/WeaponSwitchControl.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/touch/TouchButton.h"
#include "special_vehicles/MechDriver.h"
#include "special_vehicles/mech/MechController.h"
#include "special_vehicles/mech/MechTechnology.h"
#include "vehicles/VehicleComponents.h"

namespace App::GUI {

void MechPanel::OnCreate() {
    AbstractPanel::OnCreate();
    using T = SharedGuiType;
    sharedGuiTypes = {T::VehicleButton, T::MiniMap,   T::PauseButton, T::LeftJoystick,
                      T::Crosshair,     T::QuestInfo, T::HitIndicator};
    if (const Engine::GameObject* player = ServiceLocator::GetGameObject(Tags::Player)) {
        driver = player->GetComponent<SpecialVehicles::MechDriver>();
        if (!driver) Engine::Debug::LogError("MechPanel: the player has no MechDriver.");
    }
    // The true argument takes in inactive children as well, so a control that is hidden at
    // creation still gets its weapon controller later.
    for (Controls::WeaponSwitchControl* control : GetComponentsInChildren<Controls::WeaponSwitchControl>(true))
        weaponControls.emplace_back(control);
}

void MechPanel::OnEnable() {
    if (SharedGui* shared = sharedGui.Get()) {
        for (const Engine::Ref<Engine::GameObject>* item :
             {&shared->vehicleButton, &shared->miniMap, &shared->pauseButton, &shared->crosshair,
              &shared->leftJoystick, &shared->hitIndicator, &shared->questInfo})
            if (*item) (*item)->SetActive(true);
    }
    // Hidden until the first Update that finds the mech flying; without a mech controller they
    // stay hidden.
    ShowFlyButtons(false);
    BindWeaponControls();
    Vehicles::VehicleComponents* vehicle = driver ? driver->Vehicle() : nullptr;
    // Looked up on each enabling because the vehicle can differ from the last one. It has to be
    // set before PictureTechnology, which reads it.
    mechController = vehicle ? vehicle->GetComponent<SpecialVehicles::MechController>() : nullptr;
    PictureTechnology();
}

void MechPanel::BindWeaponControls() {
    const Vehicles::VehicleComponents* vehicle = driver ? driver->Vehicle() : nullptr;
    if (!vehicle) return;
    const std::vector<Combat::WeaponController*> controllers =
        vehicle->GetComponentsInChildren<Combat::WeaponController>();
    // Paired by position. With three controls and two controllers the third control gets null, so
    // it does not hold on to a controller of an earlier mech; controllers beyond the last control
    // get no switch.
    for (std::size_t i = 0; i < weaponControls.size(); ++i)
        if (Controls::WeaponSwitchControl* control = weaponControls[i].Get())
            control->SetController(i < controllers.size() ? controllers[i] : nullptr);
}

void MechPanel::PictureTechnology() {
    const SpecialVehicles::MechController* mech = mechController.Get();
    // Without a mech, its technology or the button, the sprites stay as they were.
    if (!mech || !mech->Technology() || !buttonTechnology) return;
    const std::shared_ptr<Engine::Sprite>& picture = mech->CanFly() ? ImageFly : ImageTransform;
    buttonTechnology->SetSprites(picture, picture);
}

void MechPanel::Update() {
    if (const SpecialVehicles::MechController* mech = mechController.Get()) ShowFlyButtons(mech->IsFlying());
}

void MechPanel::ShowFlyButtons(bool show) {
    for (const Engine::Ref<Engine::GameObject>* button : {&buttonFlyUp, &buttonFlyDown})
        if (*button) (*button)->SetActive(show);
}

}  // namespace App::GUI

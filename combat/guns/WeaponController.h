#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace App::Combat {

class IWeapon;

// The weapon switcher and trigger of a vehicle's or an AI body's set of guns: one current weapon, which is
// the only active launcher.
class WeaponController : public Engine::Behaviour {
public:
    void OnCreate() override;
    void Start() override;
    void Update() override;

    const std::vector<std::string>& TargetTag() const { return targetTag; }
    void SetTargetTag(std::vector<std::string> value) { targetTag = std::move(value); }
    const std::vector<Engine::Ref<IWeapon>>& WeaponLists() const { return weaponLists; }
    void SetWeaponLists(std::vector<Engine::Ref<IWeapon>> value) { weaponLists = std::move(value); }
    int CurrentWeapon() const { return currentWeapon; }
    bool ShowCrosshair() const { return showCrosshair; }
    void SetShowCrosshair(bool value) { showCrosshair = value; }
    // The controller shows only the current weapon's object and hides the others.
    bool HandleWeaponActivation() const { return handleWeaponActivation; }
    void SetHandleWeaponActivation(bool value) { handleWeaponActivation = value; }

    // None when the index is past the end or the slot is empty.
    IWeapon* GetCurrentWeapon() const;
    void LaunchWeapon();
    // Selects the index without activating it, then fires it when the slot exists and is filled.
    void LaunchWeapon(int index);
    void SwitchWeapon();
    void SwitchToPreviousWeapon();
    void ActivateCurrentWeapon();

private:
    IWeapon* WeaponAt(int index) const;

    std::vector<std::string> targetTag{"Enemy"};
    std::vector<Engine::Ref<IWeapon>> weaponLists;
    int currentWeapon = 0;
    bool showCrosshair = false;
    bool handleWeaponActivation = false;
};

}  // namespace App::Combat

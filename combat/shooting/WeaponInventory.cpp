/*
 * Moves ammunition counts between the save and the weapons and turns the selected gun type into a
 * running or stopped gun module. Saves flow into the weapons at start and whenever a gun save
 * raises its save event; the way back is polled on a timer and also taken at once after a pick-up.
 * The selection itself is stored in the gun module's gunType and the throw controller's
 * grenadeType, not here, so the switching methods only write those fields and the next Update acts
 * on the gun.
 */
#include "combat/shooting/WeaponInventory.h"

#include <algorithm>

#include "combat/AdvancedFightController.h"
#include "combat/guns/IWeapon.h"
#include "combat/shooting/CollectableGunLoad.h"
#include "combat/shooting/IMovementBlocker.h"
#include "combat/shooting/ShotController.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "foundation/classification/Tags.h"
#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "player/CharacterModesHandler.h"
#include "player/definition/PlayerAnimatorHandler.h"

namespace App::Combat {

void WeaponInventory::OnCreate() {
    using Safe = CustomKestruneExtensions;
    shotController = Safe::GetComponentSafe<ShotController>(*this);
    grenadeThrowController = Safe::GetComponentSafe<GrenadeThrowController>(*this);
    advancedFightController = Safe::GetComponentSafe<AdvancedFightController>(*this);
    animatorHandler = Safe::GetComponentSafe<Player::Definition::PlayerAnimatorHandler>(*this);
    characterModesHandler = Safe::GetComponentSafe<Player::CharacterModesHandler>(*this);
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>();
    // The handlers capture this object, so they are added with it as owner and OnDestroy removes
    // them by that owner; otherwise a later save would call into a destroyed component.
    if (SaveSystem::PlayerSaveEntity* save = PlayerSave())
        for (auto& [type, gunSave] : save->guns)
            gunSave->OnSave.Add(this, [this](SaveSystem::AbstractSaveEntity& saved) {
                // The cast relies on the event handing over the gun save it belongs to, since the
                // handler is added only to entries of the guns map.
                auto& gun = static_cast<SaveSystem::GunSaveEntity&>(saved);
                if (gun.IsGun) CopySaveIntoWeapon(gun);
            });
}

void WeaponInventory::OnDestroy() {
    if (SaveSystem::PlayerSaveEntity* save = PlayerSave())
        for (auto& [type, gunSave] : save->guns) gunSave->OnSave.RemoveOwner(this);
}

void WeaponInventory::Start() {
    // Throwables share this map with the guns, hence the IsGun test.
    if (SaveSystem::PlayerSaveEntity* save = PlayerSave())
        for (auto& [type, gunSave] : save->guns)
            if (gunSave->IsGun) CopySaveIntoWeapon(*gunSave);
    // The weapons are filled before the periodic copy begins; the other way round, their initial
    // counts would be written over the save.
    saveSynchronizeTimer.Run(SaveSynchronizeInterval);
}

SaveSystem::PlayerSaveEntity* WeaponInventory::PlayerSave() const {
    return saveEntities ? &saveEntities->PlayerSave() : nullptr;
}

// Ownership ignores ammunition, so an empty gun can still be selected.
bool WeaponInventory::CountsAsOwned(const SaveSystem::GunSaveEntity& gunSave) {
    return gunSave.buyed && gunSave.IsGun;
}

std::vector<GunType> WeaponInventory::OwnedGuns() const {
    std::vector<GunType> owned;
    if (const SaveSystem::PlayerSaveEntity* save = PlayerSave())
        for (const auto& [type, gunSave] : save->guns)
            if (CountsAsOwned(*gunSave)) owned.push_back(type);
    return owned;
}

GunType WeaponInventory::CurrentGun() const { return shotController ? shotController->gunType : GunType::Unknown; }

void WeaponInventory::SelectGun(GunType gunType) {
    if (shotController) shotController->gunType = gunType;
}

void WeaponInventory::SwitchGun() {
    if (const auto* blocker = GetComponent<IMovementBlocker>(); blocker && blocker->IsMovementBlocked()) return;
    SwitchToGun(CurrentGun());
}

// With A, B and C owned, A leads to B, and C or a type that is not owned leads to unarmed. While
// unarmed the argument is ignored and A is taken.
void WeaponInventory::SwitchToGun(GunType gunType) {
    const std::vector<GunType> owned = OwnedGuns();
    if (CurrentGun() == GunType::Unknown) {
        SelectGun(owned.empty() ? GunType::Unknown : owned.front());
        return;
    }
    auto at = std::find(owned.begin(), owned.end(), gunType);
    SelectGun(at != owned.end() && at + 1 != owned.end() ? *(at + 1) : GunType::Unknown);
}

void WeaponInventory::PickOwnedGun(std::size_t place) {
    if (const auto* blocker = GetComponent<IMovementBlocker>(); blocker && blocker->IsMovementBlocked()) return;
    const std::vector<GunType> owned = OwnedGuns();
    // This must precede the indexing below and also covers an empty list.
    if (place >= owned.size()) return;
    SelectGun(owned[place] == CurrentGun() ? GunType::Unknown : owned[place]);
}

void WeaponInventory::SwitchGunBack() {
    const std::vector<GunType> owned = OwnedGuns();
    // Tested first because back() below needs at least one element.
    if (owned.empty()) {
        SelectGun(GunType::Unknown);
        return;
    }
    auto at = std::find(owned.begin(), owned.end(), CurrentGun());
    // With A, B and C owned, repeated calls go C, B, A, unarmed and C again. A current gun that is
    // not owned is treated like unarmed.
    if (CurrentGun() == GunType::Unknown || at == owned.end())
        SelectGun(owned.back());
    else
        SelectGun(at == owned.begin() ? GunType::Unknown : *(at - 1));
}

void WeaponInventory::CopySaveIntoWeapon(const SaveSystem::GunSaveEntity& gunSave) {
    IWeapon* weapon = shotController ? shotController->GetWeapon(gunSave.GunType) : nullptr;
    // A saved gun for which the character carries no weapon is skipped.
    if (!weapon) return;
    weapon->SetAmmo(gunSave.ammo);
    weapon->SetAmmoReserve(gunSave.ammoReserve);
}

void WeaponInventory::SynchronizeGunSave(SaveSystem::GunSaveEntity& gunSave) { SynchronizeGunSave(gunSave, false); }

void WeaponInventory::SynchronizeGunSave(SaveSystem::GunSaveEntity& gunSave, bool saveAnyway) {
    if (!gunSave.IsGun) return;
    IWeapon* weapon = shotController ? shotController->GetWeapon(gunSave.GunType) : nullptr;
    if (!weapon) return;
    // The periodic call reaches this for every entry, so comparing first avoids needless saves: 12
    // and 30 on both sides returns, while a weapon at 11 and 30 is written and saved.
    const bool differ = gunSave.ammo != weapon->GetAmmo() || gunSave.ammoReserve != weapon->GetAmmoReserve();
    if (!differ && !saveAnyway) return;
    // Both counts are stored before Save, because a handler on OnSave copies the save into the
    // weapon and has to find the new numbers there.
    gunSave.ammo = weapon->GetAmmo();
    gunSave.ammoReserve = weapon->GetAmmoReserve();
    gunSave.Save(true);
}

// A gun that becomes owned is saved even when its ammunition matches the save, or it would be lost with the
// next scene.
void WeaponInventory::AddLoad(const GunLoad& gunLoad) {
    SaveSystem::PlayerSaveEntity* save = PlayerSave();
    SaveSystem::GunSaveEntity* gunSave = save ? save->GetGunSave(gunLoad.gunType) : nullptr;
    IWeapon* weapon = shotController ? shotController->GetWeapon(gunLoad.gunType) : nullptr;
    if (!gunSave || !weapon) return;
    // Read before the flag is set, since it picks the branch and later forces the save.
    const bool newlyOwned = !gunSave->buyed;
    if (newlyOwned) {
        gunSave->buyed = true;
        // The first pick-up replaces whatever counts the weapon held instead of adding to them.
        weapon->SetAmmoReserve(gunLoad.reserveAmmo);
        weapon->SetAmmo(gunLoad.ammo);
        // Listeners of either event see the weapon's new counts, but the save receives them only
        // afterwards.
        OnCollectWeapon.Raise(gunLoad, weapon);
    } else {
        // The whole load goes into the reserve and the clip is untouched: a reserve of 30 and a
        // total of 15 give 45.
        weapon->SetAmmoReserve(weapon->GetAmmoReserve() + gunLoad.GetTotalAmmo());
        OnCollectAmmo.Raise(gunLoad, weapon);
    }
    SynchronizeGunSave(*gunSave, newlyOwned);
}

// Unlike a gun, a throwable is judged by its stock alone; the buyed flag is not consulted.
bool WeaponInventory::CountsAsAvailable(const SaveSystem::GunSaveEntity& gunSave) {
    return gunSave.IsGrenade && gunSave.ammo != 0;
}

void WeaponInventory::SwitchGrenade() {
    SaveSystem::PlayerSaveEntity* save = PlayerSave();
    if (!grenadeThrowController || !save) return;
    std::vector<GunType> available;
    for (const auto& [type, gunSave] : save->guns)
        if (CountsAsAvailable(*gunSave)) available.push_back(type);
    // A type that has just run out is missing from the list, so the search ends at end() and the
    // first available one is taken. With A and C in stock, A leads to C, C to A, and a used-up B
    // to A.
    const auto current = std::find(available.begin(), available.end(), grenadeThrowController->grenadeType);
    if (available.empty())
        grenadeThrowController->grenadeType = GunType::Unknown;
    else
        grenadeThrowController->grenadeType =
            current == available.end() || current + 1 == available.end() ? available.front() : *(current + 1);
}

void WeaponInventory::Update() {
    DriveGunModule();
    if (saveSynchronizeTimer.Done()) {
        saveSynchronizeTimer.Run(SaveSynchronizeInterval);
        if (SaveSystem::PlayerSaveEntity* save = PlayerSave())
            for (auto& [type, gunSave] : save->guns) SynchronizeGunSave(*gunSave);
    }
    if (!grenadeThrowController) return;
    // A selected throwable whose count has reached 0 is replaced without any input from the
    // player.
    const SaveSystem::GunSaveEntity* grenadeSave = grenadeThrowController->GetGrenadeSave();
    if (grenadeSave && grenadeSave->ammo == 0) SwitchGrenade();
}

// The laser hand takes both hands; otherwise a selected gun wins over the fists as soon as the character is
// free to draw it.
void WeaponInventory::DriveGunModule() {
    if (!shotController) return;
    const bool fighting = advancedFightController && advancedFightController->Running();
    // The selected gun type is left alone here, so the module can start again by itself once the
    // layer's weight is back at 0.
    if (animatorHandler && animatorHandler->LaserHandLayerWeight() > 0.0f) {
        if (shotController->Running()) shotController->Stop();
        if (fighting) advancedFightController->Stop();
        return;
    }
    // During a throw neither the gun module nor the fists are started or stopped, even if the
    // selection changes; the change takes effect on the first frame after it.
    if (grenadeThrowController && grenadeThrowController->Running()) return;
    if (CurrentGun() == GunType::Unknown) {
        if (shotController->Running()) shotController->Stop();
        return;
    }
    // The fists are stopped even when the gun cannot start yet. If the character is still in
    // another mode, a later frame starts the module, because this runs on every Update.
    if (fighting) advancedFightController->Stop();
    if (!shotController->Running() && characterModesHandler &&
        characterModesHandler->GetRunningMode() == Player::CharacterMode::Default)
        shotController->Run();
}

void WeaponInventory::OnTriggerStay(Engine::Collider& other) {
    Engine::GameObject& item = other.GameObject();
    if (item.Tag() != Tags::GunLoad) return;
    auto* pickUp = item.GetComponent<CollectableGunLoad>();
    // The trigger message repeats while the two colliders overlap, so the item must be claimed
    // first, or one load could be counted several times.
    if (!pickUp || !pickUp->MarkTaken()) return;
    pickUp->Collect();
    AddLoad(pickUp->gunLoad);
    // Destroyed last, because AddLoad and its listeners read the load by reference from the item's
    // component.
    Engine::World::Current().Destroy(&item);
    if (audioSource) audioSource->Play();
}

}  // namespace App::Combat

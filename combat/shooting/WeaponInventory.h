#pragma once

#include <vector>

#include "combat/shooting/GunLoad.h"
#include "foundation/classification/GunType.h"
#include "foundation/helpers/DurationTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class AudioSource;
}
namespace App {
class AdvancedFightController;
}
namespace App::SaveSystem {
class GunSaveEntity;
class PlayerSaveEntity;
class SaveEntities;
}  // namespace App::SaveSystem
namespace App::Player {
class CharacterModesHandler;
namespace Definition {
class PlayerAnimatorHandler;
}
}  // namespace App::Player

namespace App::Combat {

class GrenadeThrowController;
class IWeapon;
class ShotController;

// Keeps the guns the player owns (the save) and the guns it carries (the gun module's weapons) in step: picks
// the current gun in the save's order, copies clip and reserve between weapons and saves, switches the gun
// module on and off, and collects the ammunition pick-ups the player walks into.
class WeaponInventory : public Engine::Behaviour {
public:
    static constexpr float SaveSynchronizeInterval = 2.4f;

    // A pick-up added ammunition to a gun owned before.
    Engine::Event<const GunLoad&, IWeapon*> OnCollectAmmo;
    // A pick-up made a gun owned.
    Engine::Event<const GunLoad&, IWeapon*> OnCollectWeapon;
    // Played at each pick-up.
    Engine::Ref<Engine::AudioSource> audioSource;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnDestroy() override;

    // Next owned gun; from unarmed the first one, after the last one unarmed. Refused while movement is blocked.
    void SwitchGun();
    // Previous owned gun; before the first one unarmed, from unarmed the last one.
    void SwitchGunBack();
    // The owned gun after that type in the order, unarmed when none follows; from unarmed the first owned gun.
    void SwitchToGun(GunType gunType);
    // The owned gun at that place in the order (0 the first), or unarmed when it is the one in hand; a place
    // past the owned guns changes nothing. Refused while movement is blocked.
    void PickOwnedGun(std::size_t place);
    // The next throwable with some left after the selected one, wrapping round; none when none is left.
    void SwitchGrenade();
    void AddLoad(const GunLoad& gunLoad);
    // Copies the weapon's clip and reserve into a gun's save, saving only when they differ.
    void SynchronizeGunSave(SaveSystem::GunSaveEntity& gunSave);

    // The owned guns in the order of the save.
    std::vector<GunType> OwnedGuns() const;

private:
    SaveSystem::PlayerSaveEntity* PlayerSave() const;
    static bool CountsAsOwned(const SaveSystem::GunSaveEntity& gunSave);
    GunType CurrentGun() const;
    void SelectGun(GunType gunType);
    void CopySaveIntoWeapon(const SaveSystem::GunSaveEntity& gunSave);
    void SynchronizeGunSave(SaveSystem::GunSaveEntity& gunSave, bool saveAnyway);
    void DriveGunModule();
    static bool CountsAsAvailable(const SaveSystem::GunSaveEntity& gunSave);

    Engine::Ref<ShotController> shotController;
    Engine::Ref<GrenadeThrowController> grenadeThrowController;
    Engine::Ref<AdvancedFightController> advancedFightController;
    Engine::Ref<Player::Definition::PlayerAnimatorHandler> animatorHandler;
    Engine::Ref<Player::CharacterModesHandler> characterModesHandler;
    // The save tree of the scene; the player's entity is taken from it at each use.
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
    DurationTimer saveSynchronizeTimer;
};

}  // namespace App::Combat

#pragma once

#include "foundation/health/IDamageAbsorber.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace App {
class IDamageBlocker;
}
namespace App::SaveSystem {
class PlayerSaveEntity;
class SaveEntities;
}

namespace App::Player {

// The player's body armor: a fraction of a full armor, kept in the player's save, that soaks up damage before
// it reaches the hit points and shows the armor mesh while any is left. A bought or picked-up armor is written
// to the save; the armor follows every save of the player entity.
class Armor : public Engine::Behaviour, public IDamageAbsorber {
public:
    static constexpr float DefaultDamageCapacity = 200.0f;

    // Shown while any armor is left.
    Engine::Ref<Engine::GameObject> armorMesh;
    // Damage points a full armor absorbs, whatever the sizes of the hits.
    float damageCapacity = DefaultDamageCapacity;

    // 0 (none) to 1 (full).
    float CurrentArmor() const { return currentArmor; }

    // While the magic shield is up the armor is untouched and nothing gets through.
    float AbsorbDamage(float damage) override;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The player's save entity while the scene's save tree lives.
    SaveSystem::PlayerSaveEntity* PlayerSave() const;
    void OnPlayerSaved();
    void ShowMesh();

    float currentArmor = 0.0f;
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
    // The magic shield's face beside the Health: it blocks while the shield is up.
    Engine::Ref<IDamageBlocker> magicShield;
};

}  // namespace App::Player

/*
 * Takes the armor value from the player's save, lowers it as hits arrive and writes each change
 * back. The save's OnSave event brings changes made elsewhere back into the component, so the two
 * copies stay in step.
 */
#include "player/Armor.h"

#include "foundation/health/IDamageBlocker.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/GameObject.h"

namespace App::Player {

void Armor::OnCreate() {
    saveEntities = ServiceLocator::Get<SaveSystem::SaveEntities>(false);
    magicShield = GetComponent<IDamageBlocker>();
    SaveSystem::PlayerSaveEntity* playerSave = PlayerSave();
    if (!playerSave) return;
    currentArmor = playerSave->armor;
    // Tied to this component, so the handler ends with it.
    playerSave->OnSave.Add(this, [this](SaveSystem::AbstractSaveEntity&) { OnPlayerSaved(); });
}

void Armor::Start() { ShowMesh(); }

void Armor::OnDestroy() {
    if (SaveSystem::PlayerSaveEntity* playerSave = PlayerSave()) playerSave->OnSave.RemoveOwner(this);
}

float Armor::AbsorbDamage(float damage) {
    if (magicShield && magicShield->IsDamageBlocked(damage)) return 0.0f;
    if (currentArmor == 0.0f) return damage;

    // The hit as a fraction of a full armor. With a capacity of 200 and 0.25 armor left, 80 damage
    // is a share of 0.4: the armor drops to 0 and 200 * (0.4 - 0.25) = 30 points get through.
    const float share = damage / damageCapacity;
    const float armorThere = currentArmor;
    currentArmor = share >= armorThere ? 0.0f : armorThere - share;
    if (SaveSystem::PlayerSaveEntity* playerSave = PlayerSave()) {
        // Set before saving, so OnPlayerSaved finds equal values and returns early; that is why
        // the mesh is hidden below.
        playerSave->armor = currentArmor;
        // Hits are frequent: the entity alone is written, not its guns, garages and dogs.
        playerSave->Save(false);
    }
    if (currentArmor > 0.0f) return 0.0f;
    ShowMesh();
    return damageCapacity * (share - armorThere);
}

SaveSystem::PlayerSaveEntity* Armor::PlayerSave() const {
    return saveEntities ? &saveEntities->PlayerSave() : nullptr;
}

void Armor::OnPlayerSaved() {
    const float saved = PlayerSave()->armor;
    if (saved == currentArmor) return;
    currentArmor = saved;
    ShowMesh();
}

void Armor::ShowMesh() {
    if (armorMesh) armorMesh->SetActive(currentArmor > 0.0f);
}

}  // namespace App::Player

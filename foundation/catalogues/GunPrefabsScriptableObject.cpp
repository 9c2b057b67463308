/*
 * Turns three authored lists into maps ordered by gun type, each built on first request by the
 * shared Sorted. Entries added to a list after that do not appear in its map.
 */
#include "foundation/catalogues/GunPrefabsScriptableObject.h"

#include "platform/core/Debug.h"

namespace App {

const GunPrefabsScriptableObject::SortedPrefabs& GunPrefabsScriptableObject::GetSortedWeaponLauncherPrefabs() {
    return Sorted(sortedWeaponLauncherPrefabs, weaponLauncherPrefabs, "weaponLauncherPrefabs");
}

const GunPrefabsScriptableObject::SortedPrefabs& GunPrefabsScriptableObject::GetSortedCollectableGunLoadPrefabs() {
    return Sorted(sortedCollectableGunLoadPrefabs, collectableGunLoadPrefabs, "collectableGunLoadPrefabs");
}

const GunPrefabsScriptableObject::SortedPrefabs& GunPrefabsScriptableObject::GetSortedGrenadePrefabs() {
    return Sorted(sortedGrenadePrefabs, grenadePrefabs, "grenadePrefabs");
}

const GunPrefabsScriptableObject::SortedPrefabs& GunPrefabsScriptableObject::Sorted(
    std::optional<SortedPrefabs>& sorted, const std::vector<Entry>& list, std::string_view listName) {
    if (sorted) return *sorted;
    // Created before the loop, so an empty list also counts as built.
    sorted.emplace();
    for (const Entry& entry : list) {
        // emplace leaves an existing key untouched and reports false, which is how the first
        // template stays.
        if (!sorted->emplace(entry.gunType, entry.prefab).second)
            Engine::Debug::LogError("Gun catalogue '{0}' lists gun type '{1}' twice; the first template is kept",
                                    listName, ToString(entry.gunType));
    }
    return *sorted;
}

}  // namespace App

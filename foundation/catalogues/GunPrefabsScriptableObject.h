#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/classification/GunType.h"
#include "platform/core/Template.h"

namespace App {

// The gun catalogue: the templates of the guns, of their ammunition pick-ups and of the throwables, each
// looked up by gun type. A template is a recipe whose components exist only once it is built, so each entry
// names its gun type beside the template; the content that registers a template states the type its gun,
// pick-up or throwable descriptor carries.
class GunPrefabsScriptableObject {
public:
    using Prefab = std::shared_ptr<Engine::Template>;
    using SortedPrefabs = std::map<GunType, Prefab>;

    struct Entry {
        GunType gunType = GunType::Unknown;
        Prefab prefab;
    };

    std::vector<Entry> weaponLauncherPrefabs;
    std::vector<Entry> collectableGunLoadPrefabs;
    std::vector<Entry> grenadePrefabs;

    // Each map is built from its list on its first request and kept for the life of the catalogue. A second
    // template of a gun type already listed is an authoring error: it is logged and the first one kept.
    const SortedPrefabs& GetSortedWeaponLauncherPrefabs();
    const SortedPrefabs& GetSortedCollectableGunLoadPrefabs();
    const SortedPrefabs& GetSortedGrenadePrefabs();

private:
    static const SortedPrefabs& Sorted(std::optional<SortedPrefabs>& sorted, const std::vector<Entry>& list,
                                       std::string_view listName);

    std::optional<SortedPrefabs> sortedWeaponLauncherPrefabs;
    std::optional<SortedPrefabs> sortedCollectableGunLoadPrefabs;
    std::optional<SortedPrefabs> sortedGrenadePrefabs;
};

}  // namespace App

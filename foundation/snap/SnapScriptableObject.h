#pragma once

#include <string>
#include <vector>

#include "foundation/settings/SettingsAsset.h"
#include "foundation/snap/SnapGroup.h"
#include "foundation/snap/SnappedObject.h"

namespace Valkord::Respawning::Snap {

// The stored arrangements of a set of scene objects: the arrangements' names by index and, per object id, its
// placement in each arrangement. The scene that carries a snapper builds its data in code; no game step reads
// it from an asset path.
class SnapScriptableObject : public App::SettingsAsset {
public:
    std::vector<std::string> snapNames{std::string()};
    std::vector<SnapGroup> groups;

    // The group whose id matches the object's; the pointer lives until groups next changes.
    bool TryGetBySnappedObject(const SnappedObject& object, SnapGroup*& group);
    // Saves the item in the object's group, appending a group with the object's id when it has none.
    void SaveSnap(const SnappedObject& object, const SnapItem& item);
};

}  // namespace Valkord::Respawning::Snap

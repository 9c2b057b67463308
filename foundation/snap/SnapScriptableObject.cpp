/*
 * Finds an object's group by comparing id hashes, never the id texts, and creates the group on the
 * first save.
 */
#include "foundation/snap/SnapScriptableObject.h"

namespace Valkord::Respawning::Snap {

bool SnapScriptableObject::TryGetBySnappedObject(const SnappedObject& object, SnapGroup*& group) {
    for (SnapGroup& candidate : groups) {
        if (candidate.TidHash() != object.TidHash()) continue;
        group = &candidate;
        return true;
    }
    group = nullptr;
    return false;
}

void SnapScriptableObject::SaveSnap(const SnappedObject& object, const SnapItem& item) {
    SnapGroup* group = nullptr;
    // Appending may move the groups in memory, so SnapGroup pointers obtained earlier must not be
    // used afterwards.
    if (!TryGetBySnappedObject(object, group)) group = &groups.emplace_back(object.Tid());
    group->SaveSnap(item);
}

}  // namespace Valkord::Respawning::Snap
